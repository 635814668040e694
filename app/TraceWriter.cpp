/*
 * Writes the CSV trace through one C file handle, which is null before open and after close;
 * writeStep does nothing while it is null. Rows are numbered by a counter that grows with each row
 * written.
 */
#include "TraceWriter.h"

#include "engine/core/Time.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerController.h"

// Covers a writer dropped without close; errors go unreported on this path.
TraceWriter::~TraceWriter() {
  if (file_) std::fclose(file_);
}

bool TraceWriter::open(const std::string& path, std::string& error) {
  path_ = path;
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = "cannot write the trace " + path;
    return false;
  }
  std::fputs("step,time,x,y,vx,vy,feetContact,walkActivated,lifes,isDead,score,time_left,mapBoundsMin\n",
             file_);
  return true;
}

bool TraceWriter::close(std::string& error) {
  if (!file_) return true;
  // Buffered rows only meet a full disk here, so the flush and the close are checked as well.
  const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
  // Runs even when the flush failed, so the handle is released either way.
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (written && closed) return true;
  error = "cannot write the trace " + path_;
  return false;
}

void TraceWriter::writeStep() {
  if (!file_) return;
  const game::GameManager& g = game::GameManager::Instance();
  const game::PlayerController* p = g.playerController.get();
  std::fprintf(file_, "%ld,%.4f,", step_++, eng::Time::fixedTime());
  if (p) {
    const eng::Vec3 pos = p->entity().position();
    std::fprintf(file_, "%.4f,%.4f,%.4f,%.4f,%d,%d,%d,%d,", pos.x, pos.y, p->GetXVelocity(),
                 p->GetYVelocity(), p->feetContact, p->walkActivated ? 1 : 0, p->lifes, p->isDead ? 1 : 0);
  } else {
    // Eight empty fields stand in for x to isDead, and time_left stays empty below, keeping 13
    // columns.
    std::fputs(",,,,,,,,", file_);
  }
  std::fprintf(file_, "%d,", g.score);
  if (p) std::fprintf(file_, "%d", p->time);
  std::fprintf(file_, ",%.4f\n", g.mapBoundsMin);
}
