#pragma once
// Finds and opens the protocol window's module: beside the program in the build tree, and where the
// installation puts it relative to the program's folder.
#include "ui/common/protocol_view.h"

#include <QString>
#include <QStringList>

namespace quorvel {

inline const QString kProtocolModuleFile = QStringLiteral("quorvel-protocol.so");

// The paths tried for the module, in order, for a program in `programFolder`.
QStringList ProtocolModulePaths(const QString& programFolder);

struct ProtocolModule {
    ProtocolWindowMaker make = nullptr;  // null: `error` says why
    QString error;
};

// The first of `paths` that exists is opened, and it must come from this build. It stays loaded.
ProtocolModule OpenProtocolModule(const QStringList& paths);

}  // namespace quorvel
