/*
 * Decides whether some installed application is associated with a MIME type by reading the
 * desktop's association files directly. HasDesktopHandler builds the XDG configuration and data
 * folder lists with Folders and collects every mimeapps.list and mimeinfo.cache path under them.
 * It asks ApplicationsFor for the .desktop names that each file lists for the type, then checks
 * whether any of those names exists under an applications folder. Nothing is cached, so each call
 * rereads the files.
 */
#include "desktop_handler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace solvane::ui {
namespace {

// An XDG folder list: the variable's folders, or `fallback` when it is unset
// or empty (relative entries are not used).
QStringList Folders(const char* variable, const QString& fallback) {
  QStringList folders;
  const QString value = qEnvironmentVariable(variable);
  // The fallback is used only when the variable is unset or empty, and a set variable replaces it
  // entirely; "/a::b:/c" gives "/a" and "/c", because the empty entry is skipped and the relative
  // "b" is dropped below.
  for (const QString& folder : (value.isEmpty() ? fallback : value).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    if (QDir::isAbsolutePath(folder)) folders << folder;
  }
  return folders;
}

// The .desktop files a list or cache file names for `mimeType` in the
// sections that associate applications with types.
QStringList ApplicationsFor(const QString& file, const QString& mimeType) {
  QFile list(file);
  // A missing or unreadable file contributes no applications.
  if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  QStringList applications;
  bool associating = false;
  const QString key = mimeType + QLatin1Char('=');
  while (!list.atEnd()) {
    const QString line = QString::fromUtf8(list.readLine()).trimmed();
    // Each section header resets the flag, so entries under any section other than these three are
    // ignored.
    if (line.startsWith(QLatin1Char('['))) {
      associating = line == QLatin1String("[Default Applications]") ||
                    line == QLatin1String("[Added Associations]") || line == QLatin1String("[MIME Cache]");
    } else if (associating && line.startsWith(key)) {
      // An entry "TYPE=a.desktop;b.desktop;" adds "a.desktop" and "b.desktop"; the trailing ';'
      // yields no empty name.
      applications << line.mid(key.size()).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
  }
  return applications;
}

}  // namespace

bool HasDesktopHandler(const QString& mimeType) {
  const QString home = QDir::homePath();
  QStringList configFolders = Folders("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
  configFolders << Folders("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
  QStringList applicationFolders;
  for (const QString& data : Folders("XDG_DATA_HOME", home + QStringLiteral("/.local/share")) +
                                 Folders("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"))) {
    applicationFolders << data + QStringLiteral("/applications");
  }

  QStringList lists;
  for (const QString& folder : configFolders) lists << folder + QStringLiteral("/mimeapps.list");
  for (const QString& folder : applicationFolders) {
    lists << folder + QStringLiteral("/mimeapps.list") << folder + QStringLiteral("/mimeinfo.cache");
  }
  for (const QString& list : lists) {
    for (const QString& application : ApplicationsFor(list, mimeType)) {
      for (const QString& folder : applicationFolders) {
        // A listed name counts only if its .desktop file exists in one of the applications
        // folders, and the first hit ends the search.
        if (QFileInfo(folder + QLatin1Char('/') + application).isFile()) return true;
      }
    }
  }
  return false;
}

}  // namespace solvane::ui
