#pragma once
#include <QString>

// Where the build tree and the sources are; CTest sets both for every test.
QString TestBuildDir();
QString TestSourceDir();
