#include "test_paths.h"

#include <QtGlobal>

QString TestBuildDir() { return qEnvironmentVariable("QUORVEL_BUILD_DIR"); }
QString TestSourceDir() { return qEnvironmentVariable("QUORVEL_SOURCE_DIR"); }
