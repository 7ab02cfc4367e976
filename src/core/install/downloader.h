#pragma once

#include "platform/worker.h"

#include <QCoroTask>
#include <QString>
#include <chrono>

class MyHomePageState;

// Installs the three dependencies: downloads and verifies the archives, unpacks them on
// background workers, and records the installed dependency-set version.
namespace downloader {

// The whole installation. Ends when the last archive has been unpacked and deleted and the
// downloading panel has been left, or when a step failed (then the user was told in a snack bar
// and the panel was left too). The dependency-set version is recorded after that, on its own.
QCoro::Task<> startDownloader(MyHomePageState* state);
void createDirectories();

// One archive each: saved into the application directory and checked against its digest.
// ("downlaod" is the system's own spelling of these names, kept on purpose: docs/architecture.md.)
QCoro::Task<> downlaodAppengine();
QCoro::Task<> downlaodBuildFiles();
QCoro::Task<> downlaodBuildserverFiles();

// The steps of the unpacking chain, each run on a worker of its own (the argument is ignored).
// A step extracts its archive, deletes it and hands the next step to a new worker; its result
// finishes when the rest of the chain has finished, with the error of the step that failed.
worker::Result unpackAppengineFiles(int);
worker::Result unpackBuildFiles(int);
worker::Result unpackBuildServerFiles(int);

// How long a download may take to connect, and how long its body may deliver nothing
// (30 and 60 seconds; tests shorten them).
void setTimeLimits(std::chrono::milliseconds connect, std::chrono::milliseconds stall);

} // namespace downloader
