#pragma once

// Where a file path is taken from.
enum CkPathType {
  kCkPathType_FileSystem = 0,  // the path as given
  kCkPathType_Resource = 1,    // relative to the application's resources, through the engine's file lookup
};
