/*
 * Loads the protocol window's module at run time. ProtocolModulePaths gives the candidate paths in
 * order. OpenProtocolModule takes the first file that exists, opens it as a shared library,
 * resolves two exported functions, and accepts the module only when its build string equals
 * kProtocolModuleBuild. Each failure comes back as text in error, with make left null.
 */
#include "ui/window/protocol_module.h"

#include "platform/shared_library.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>

#ifndef QUORVEL_MODULE_DIR_FROM_BIN
// A definition given to the compiler takes precedence over this default.
#define QUORVEL_MODULE_DIR_FROM_BIN "../lib/games/quorvel"
#endif

namespace quorvel {

QStringList ProtocolModulePaths(const QString& programFolder)
{
    const QDir folder(programFolder);
    // cleanPath folds the "..": /usr/bin gives /usr/lib/games/quorvel/quorvel-protocol.so.
    return {folder.filePath(kProtocolModuleFile),
            QDir::cleanPath(folder.filePath(QStringLiteral(QUORVEL_MODULE_DIR_FROM_BIN "/") + kProtocolModuleFile))};
}

ProtocolModule OpenProtocolModule(const QStringList& paths)
{
    ProtocolModule module;
    QString path;
    // Only existence as a regular file picks the path. A file that exists but fails to load is
    // reported, and later paths are not tried.
    for (const QString& candidate : paths)
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            break;
        }
    if (path.isEmpty()) {
        module.error = QStringLiteral("The file %1 is missing; it was looked for here:\n%2")
                           .arg(kProtocolModuleFile, QDir::toNativeSeparators(paths.join(u'\n')));
        return module;
    }
    const QString shownPath = QDir::toNativeSeparators(path);
    std::string why;
    const auto library = platform::SharedLibrary::Open(QFile::encodeName(path).toStdString(), why);
    using BuildFunction = const char*();
    using MakerFunction = ProtocolWindowMaker();
    BuildFunction* build = nullptr;
    MakerFunction* maker = nullptr;
    // The checks short-circuit, so why holds the message of the first step that failed.
    if (!library || !library->Resolve(build, "quorvel_protocol_module_build", why) ||
        !library->Resolve(maker, "quorvel_protocol_window_maker", why)) {
        module.error = QStringLiteral("%1 cannot be opened:\n%2").arg(shownPath, QString::fromLocal8Bit(why));
        return module;
    }
    // A module of another build would be handed classes of another shape.
    if (std::strcmp(build(), kProtocolModuleBuild) != 0) {
        module.error = QStringLiteral("%1 belongs to %2, not to this %3.")
                           .arg(shownPath, QString::fromUtf8(build()), QString::fromUtf8(kProtocolModuleBuild));
        return module;
    }
    // make holds the value the maker function returns, not the function itself.
    module.make = maker();
    return module;
}

}  // namespace quorvel
