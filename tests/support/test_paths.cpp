#include "test_paths.h"

#include <QtGlobal>

// CTest sets both; a test run by hand falls back to the folders it was built for.
QString TestBuildDir() { return qEnvironmentVariable("QUORVEL_BUILD_DIR", QStringLiteral(QUORVEL_TEST_BUILD_DIR)); }
QString TestSourceDir() { return qEnvironmentVariable("QUORVEL_SOURCE_DIR", QStringLiteral(QUORVEL_TEST_SOURCE_DIR)); }
