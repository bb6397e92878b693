// Search over standing places: from each, every move (a step left or right, a jump up,
// up-left or up-right) is played frame by frame through player_step and change_room until
// the figure stands again, leaves the map or ends the game.
#include "world_search.h"

#include <allegro.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <queue>
#include <unordered_map>

#include "game_state.h"
#include "levels.h"
#include "player.h"

namespace nirk {

namespace {

constexpr int all_items = 0x7F;
constexpr int longest_move = 4000;  // frames; more means a fall without end

struct place {
  int lx, ly, x, y, items;
  uint64_t key() const {
    return (uint64_t(uint8_t(lx)) << 40) | (uint64_t(uint8_t(ly)) << 32) | (uint64_t(x & 0xFFF) << 20) |
           (uint64_t(y & 0xFFF) << 8) | uint64_t(items);
  }
  uint64_t room_key() const { return (uint64_t(uint8_t(lx)) << 16) | (uint64_t(uint8_t(ly)) << 8) | uint64_t(items); }
};

int items_held() {
  return klic | zamek << 1 | zbran << 2 | klic2 << 3 | zamek2 << 4 | klic3 << 5 | zamek3 << 6;
}

void hold_items(int f) {
  klic = f & 1;
  zamek = f & 2;
  zbran = f & 4;
  klic2 = f & 8;
  zamek2 = f & 16;
  klic3 = f & 32;
  zamek3 = f & 64;
}

const controls moves[] = {
    {false, false, true, false, false},  // step left
    {false, false, false, true, false},  // step right
    {true, false, false, false, false},  // jump up
    {true, false, true, false, false},   // jump up-left
    {true, false, false, true, false},   // jump up-right
};

// Victory is (8, 8) reached with the weapon; the won game to replay also holds every other item.
enum : int { to_victory = -1, to_other_end = -2, off_the_map = -3, endless = -4, to_full_victory = -5 };

bool is_victory(int end) { return end == to_victory || end == to_full_victory; }

struct edge {
  int to;  // a place, or one of the ends above
  int move;
  int frames;
};

// A room as loadlev draws it, kept so that going back to it costs three blits.
struct drawn_room {
  BITMAP *vram = nullptr, *vrammask = nullptr, *pz = nullptr;
  unsigned char typlevelu = 1;
};

class searcher {
 public:
  explicit searcher(int jump_every) : jump_every_(jump_every) {}
  ~searcher() {
    for (auto &[key, d] : drawn_) {
      destroy_bitmap(d.vram);
      destroy_bitmap(d.vrammask);
      destroy_bitmap(d.pz);
    }
  }

  search_result run() {
    // The start: a new game's reset, then the fall to the first standing place.
    hold_items(0);
    lx = 1;
    ly = 1;
    x = 100;
    y = 10;
    loaded_ = {-99, -99, 0, 0, -1};
    load({1, 1, 100, 10, 0});
    int start_frames = 0;
    int start_end = settle(start_frames);
    if (start_end != 0) {
      result_.open_edges.push_back("the start does not come to stand");
      return result_;
    }
    start_frames_ = start_frames;
    int start = intern(current());
    explore();
    shortest_paths(start);
    report_rooms();
    find_dead_ends();
    shortest_won_game();
    result_.standing_places = static_cast<long>(places_.size());
    result_.frames_simulated = frames_;
    return result_;
  }

 private:
  int jump_every_;
  std::vector<place> places_;
  std::unordered_map<uint64_t, int> index_;
  std::vector<std::vector<edge>> edges_;
  std::map<uint64_t, std::deque<int>> pending_;  // by room and items, so a room is drawn once per batch
  place loaded_;
  std::map<uint64_t, drawn_room> drawn_;
  int start_frames_ = 0;
  long frames_ = 0, expanded_ = 0, rooms_drawn_ = 0;
  search_result result_;

  place current() const { return {lx, ly, x, y, items_held()}; }

  int intern(const place &p) {
    auto [it, fresh] = index_.emplace(p.key(), static_cast<int>(places_.size()));
    if (fresh) {
      places_.push_back(p);
      edges_.emplace_back();
      pending_[p.room_key()].push_back(it->second);
    }
    return it->second;
  }

  // Puts the figure, standing still, at p; the room is drawn again only when p lies in
  // another room or with other items taken than the one on display.
  void load(const place &p) {
    if (p.room_key() != loaded_.room_key()) {
      hold_items(p.items);
      lx = static_cast<signed char>(p.lx);
      ly = static_cast<signed char>(p.ly);
      x = p.x;
      y = p.y;
      drawn_room &d = drawn_[p.room_key()];
      if (d.vram == nullptr) {
        loadlev();
        rooms_drawn_++;
        d = {create_bitmap(320, 200), create_bitmap(320, 200), create_bitmap(320, 200), typlevelu};
        blit(vram, d.vram, 0, 0, 0, 0, 320, 200);
        blit(vrammask, d.vrammask, 0, 0, 0, 0, 320, 200);
        blit(pz, d.pz, 0, 0, 0, 0, 320, 200);
      } else {
        blit(d.vram, vram, 0, 0, 0, 0, 320, 200);
        blit(d.vrammask, vrammask, 0, 0, 0, 0, 320, 200);
        blit(d.pz, pz, 0, 0, 0, 0, 320, 200);
        typlevelu = d.typlevelu;
      }
      get(poz);
      bput(fig, 1);
    } else {
      bput(poz, 0);
      x = p.x;
      y = p.y;
      get(poz);
      bput(fig, 1);
    }
    skok = false;
    vyskocil = preskocil = ssmer = 0;
    canfire = true;
    newgame = false;
    loaded_ = p;
  }

  // One frame of the figure as the frame loop plays it; 0, or the end it reached.
  int frame(const controls &c) {
    input = c;
    player_step();
    frames_++;
    if (leaves_map()) {  // change_room would hold the figure at the edge; the search reports it
      lx = static_cast<signed char>(lx + (x == 304) - (x == 0));
      ly = static_cast<signed char>(ly + (y == 184) - (y == 0));
      loaded_ = {-99, -99, 0, 0, -1};
      return off_the_map;
    }
    change_room();
    if (newgame) {
      newgame = false;
      loaded_ = {-99, -99, 0, 0, -1};  // the end screens drew over everything
      if (!zbran) return to_other_end;
      return items_held() == all_items ? to_full_victory : to_victory;
    }
    if (lx < 1 || lx > 8 || ly < 1 || ly > 8) {
      loaded_ = {-99, -99, 0, 0, -1};
      return off_the_map;
    }
    return 0;
  }

  // Frames without controls until the figure stands still; adds them to `count`.
  int settle(int &count) {
    for (;;) {
      const place before = current();
      const bool rising = skok;
      int end = frame({});
      count++;
      if (end != 0) return end;
      const place after = current();
      if (!rising && !skok && after.key() == before.key()) return 0;
      if (count > longest_move) return endless;
    }
  }

  void explore() {
    while (!pending_.empty()) {
      auto batch = pending_.begin();
      while (!batch->second.empty()) {
        int from = batch->second.front();
        batch->second.pop_front();
        expand(from);
        if (++expanded_ % 20000 == 0)
          std::fprintf(stderr, "%ld places expanded, %zu found, %ld frames, %ld rooms drawn\n", expanded_,
                       places_.size(), frames_, rooms_drawn_);
      }
      pending_.erase(batch);
    }
  }

  void expand(int from) {
    const place p = places_[from];
    for (int move = 0; move < 5; move++) {
      if (move >= 2 && jump_every_ > 1 && p.x % jump_every_ != 0) continue;
      load(p);
      int count = 1;
      int end = frame(moves[move]);
      if (end == 0) end = settle(count);
      if (end == 0) {
        const place q = current();
        loaded_ = q;
        if (q.key() == p.key()) continue;
        int to = intern(q);
        edges_[from].push_back({to, move, count});
      } else {
        edges_[from].push_back({end, move, count});
        if (end == off_the_map)
          result_.open_edges.push_back("from room (" + std::to_string(p.lx) + ", " + std::to_string(p.ly) + ") at (" +
                                       std::to_string(p.x) + ", " + std::to_string(p.y) + ") into room (" +
                                       std::to_string(lx) + ", " + std::to_string(ly) + ")");
      }
    }
  }

  // A place is free when some way leads from it into another room or to an end.
  void report_rooms() {
    const int n = static_cast<int>(places_.size());
    std::vector<std::vector<int>> back(n);
    std::vector<char> free(n, 0);
    std::queue<int> work;
    auto same_room = [&](int a, int b) { return places_[a].lx == places_[b].lx && places_[a].ly == places_[b].ly; };
    for (int i = 0; i < n; i++)
      for (const edge &e : edges_[i]) {
        if (e.to < 0 || !same_room(i, e.to)) {
          if (!free[i]) work.push(i);
          free[i] = 1;
        } else {
          back[e.to].push_back(i);
        }
      }
    while (!work.empty()) {
      int i = work.front();
      work.pop();
      for (int j : back[i])
        if (!free[j]) {
          free[j] = 1;
          work.push(j);
        }
    }
    std::map<std::pair<int, int>, room_report> rooms;
    for (int i = 0; i < n; i++) {
      const place &p = places_[i];
      room_report &r = rooms.try_emplace({p.lx, p.ly}, room_report{p.lx, p.ly, 0, 0, 0, 0, 0}).first->second;
      r.places++;
      if (!free[i]) {
        if (r.trapped_places == 0) {
          r.trapped_x = p.x;
          r.trapped_y = p.y;
        }
        r.trapped_places++;
      }
    }
    for (auto &[room, r] : rooms) result_.rooms.push_back(r);
  }

  std::vector<long> dist_;                     // frames from the start to each place
  std::vector<std::pair<int, int>> via_;        // previous place and edge index on that way
  std::vector<char> winnable_;                  // victory can still be reached from the place

  // Dijkstra over the moves, weighted by frames, from the start to every place.
  void shortest_paths(int start) {
    const int n = static_cast<int>(places_.size());
    dist_.assign(n, -1);
    via_.assign(n, {-1, -1});
    using entry = std::pair<long, int>;
    std::priority_queue<entry, std::vector<entry>, std::greater<>> queue;
    dist_[start] = 0;
    queue.push({0, start});
    while (!queue.empty()) {
      auto [d, i] = queue.top();
      queue.pop();
      if (d != dist_[i]) continue;
      for (int k = 0; k < static_cast<int>(edges_[i].size()); k++) {
        const edge &e = edges_[i][k];
        if (e.to >= 0 && (dist_[e.to] < 0 || d + e.frames < dist_[e.to])) {
          dist_[e.to] = d + e.frames;
          via_[e.to] = {i, k};
          queue.push({dist_[e.to], e.to});
        }
      }
    }
  }

  // The controls from the start through the moves that end with `last` (place, edge index).
  std::vector<replay_run> replay_to(std::pair<int, int> last) const {
    std::vector<const edge *> path;
    for (auto step = last; step.first >= 0 && step.second >= 0; step = via_[step.first])
      path.push_back(&edges_[step.first][step.second]);
    std::vector<replay_run> runs;
    runs.push_back({start_frames_, {}});
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      runs.push_back({1, moves[(*it)->move]});
      if ((*it)->frames > 1) runs.push_back({(*it)->frames - 1, {}});
    }
    return runs;
  }

  // Backwards from every move that ends in victory: the places from which it stays reachable.
  void find_dead_ends() {
    const int n = static_cast<int>(places_.size());
    std::vector<std::vector<int>> back(n);
    winnable_.assign(n, 0);
    std::queue<int> work;
    for (int i = 0; i < n; i++)
      for (const edge &e : edges_[i]) {
        if (e.to >= 0) back[e.to].push_back(i);
        if (is_victory(e.to) && !winnable_[i]) {
          winnable_[i] = 1;
          work.push(i);
        }
      }
    while (!work.empty()) {
      const int i = work.front();
      work.pop();
      for (int j : back[i])
        if (!winnable_[j]) {
          winnable_[j] = 1;
          work.push(j);
        }
    }
    int first = -1;
    for (int i = 0; i < n; i++) {
      if (winnable_[i] || dist_[i] < 0) continue;
      result_.dead_places++;
      if (first < 0 || dist_[i] < dist_[first]) first = i;
    }
    for (room_report &r : result_.rooms)
      for (int i = 0; i < n; i++)
        if (!winnable_[i] && places_[i].lx == r.lx && places_[i].ly == r.ly) r.dead_places++;
    if (first < 0) return;
    const place &p = places_[first];
    result_.first_dead_end.push_back(
        {p.lx, p.ly, p.x, p.y, p.items, static_cast<int>(dist_[first] + start_frames_), replay_to(via_[first])});
  }

  // The nearest victory holding every item.
  void shortest_won_game() {
    long best = -1;
    std::pair<int, int> best_via{-1, -1};
    for (int i = 0; i < static_cast<int>(places_.size()); i++) {
      if (dist_[i] < 0) continue;
      for (int k = 0; k < static_cast<int>(edges_[i].size()); k++) {
        const edge &e = edges_[i][k];
        if (e.to == to_full_victory && (best < 0 || dist_[i] + e.frames < best)) {
          best = dist_[i] + e.frames;
          best_via = {i, k};
        }
      }
    }
    if (best < 0) return;
    result_.replay = replay_to(best_via);
    result_.won = true;
    result_.frames = static_cast<int>(best + start_frames_);
  }
};

}  // namespace

search_result search_world(int jump_every) { return searcher(jump_every).run(); }

}  // namespace nirk
