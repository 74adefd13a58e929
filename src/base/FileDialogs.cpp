#include "base/FileDialogs.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace {

// Icons and type names from the file's name, never from its content.
class NameOnlyIcons : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isDir())
            return icon(QAbstractFileIconProvider::Folder);
        const QMimeType type = typeByName(info);
        const QIcon plain = icon(QAbstractFileIconProvider::File);
        return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), plain));
    }

    QString type(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QStringLiteral("Folder");
        const QMimeType type = typeByName(info);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }

private:
    static QMimeType typeByName(const QFileInfo &info)
    {
        return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
};

// The dialogs' model asks it from its own thread, also while a closed dialog is being
// taken apart, so it lives to the end of the program.
NameOnlyIcons &nameOnlyIcons()
{
    static NameOnlyIcons &icons = *new NameOnlyIcons;
    return icons;
}

// Where the program writes its exports and templates, so the user finds them there.
QString startFolder()
{
    const QString documents =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

QString fileDialogStart(const QString &asked)
{
    if (asked.isEmpty())
        return startFolder();
    // A bare name is a file to be made in the starting folder.
    if (QFileInfo(asked).isRelative())
        return startFolder() + QLatin1Char('/') + asked;
    return asked;
}

std::unique_ptr<QFileDialog> newFileDialog(QWidget *parent, const FileDialogRequest &request,
                                           QFileDialog::AcceptMode mode)
{
    auto dialog = std::make_unique<QFileDialog>(parent, request.caption,
                                                fileDialogStart(request.folder), request.filter);
    // The desktop's own dialogs guess types from content, out of our hands.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setIconProvider(&nameOnlyIcons());
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    return dialog;
}

QString chooseFile(QWidget *parent, const FileDialogRequest &request,
                   QFileDialog::AcceptMode mode)
{
    const std::unique_ptr<QFileDialog> dialog = newFileDialog(parent, request, mode);
    if (dialog->exec() != QDialog::Accepted)
        return {};
    return dialog->selectedFiles().value(0);
}
