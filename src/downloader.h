#pragma once

#include <QCoroTask>
#include <QString>

class MyHomePageState;

// Installs the three dependencies: downloads and verifies the archives, unpacks them on
// background workers, and records the installed dependency-set version.
namespace downloader {

QCoro::Task<> startDownloader(MyHomePageState* state);
void createDirectories();

QCoro::Task<> downlaodAppengine();
QCoro::Task<> downlaodBuildFiles();
QCoro::Task<> downlaodBuildserverFiles();

} // namespace downloader
