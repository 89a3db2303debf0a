#pragma once

#include "audiokit/CkConfig.h"

// Starts the kit: the output of the configuration (SDL audio falls back to the null output when no
// device opens). False when it was already started.
bool CkInit(const CkConfig* config);
// Stops the output and forgets every sound still alive; those can still be destroyed.
void CkShutdown();
// The per-frame service on the main thread: Null and Capture outputs mix their frames, streams read
// ahead and become ready.
void CkUpdate();
// Output and time stop until CkResume.
void CkSuspend();
void CkResume();
