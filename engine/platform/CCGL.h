#pragma once

// OpenGL ES 2.0, the only GL the engine draws with.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
