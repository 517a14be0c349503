#pragma once
// Choosing a folder through the desktop's folder dialog.
#include <QString>

class QWidget;

// Shows the folder dialog owned by `owner` (nullptr: no owner) with `prompt` as its title; only existing folders
// can be chosen. It opens in `start` when that folder exists, else in the user's home folder (never in the
// program's working folder). Answers the chosen folder's path, or "" when the user cancels. The root answers "/";
// any other folder answers without a trailing "/".
QString BrowseForFolder(QWidget *owner, const QString &prompt, const QString &start = QString());

// The same without an owner window, for callers that have none at hand.
QString BrowseForFolderRet(const QString &prompt);

// A chosen path in the form BrowseForFolder answers it: no trailing or doubled "/" (the root stays "/"), no NUL
// characters.
QString ChosenFolderPath(const QString &path);
