// SPDX-License-Identifier: GPL-2.0-or-later
// Search from standing state to standing state: from each, every combination of up, left
// and right is held for one frame, then nothing until the controls act again (the figure
// stands), the game ends or the figure leaves the map. Every frame on the way is checked
// against the rules of the world.
#include "world_search.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <queue>
#include <unordered_map>
#include <unordered_set>

#include "game_state.h"
#include "levels.h"
#include "player.h"

namespace nirk {

namespace {

constexpr int longest_move = 4000;  // frames; more means a fall without end
constexpr int longest_drift = 73;   // preskocil at take-off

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

constexpr int all_items = 0x7F, lock_1 = 2, lock_2 = 16, lock_3 = 64;

// The places that the plan of the world puts behind each lock, as rooms and, for the room of
// lock 3, the part above the floor that the lock closes: no way leads there while the lock
// is closed.
struct behind_lock {
  int lx, ly;
  int below_y = 184;  // the part of the room above this y
};
struct locked_region {
  const char *rule;
  int opened;
  std::vector<behind_lock> places;
};
const locked_region locked_regions[] = {
    {"lock 1 passed while closed", lock_1, {{6, 8}, {7, 8}, {8, 8}}},
    {"lock 2 passed while closed", lock_2,
     {{4, 6}, {5, 6}, {6, 6}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 6}}},
    {"lock 3 passed while closed", lock_3, {{8, 1}, {8, 2, 54}}},
};
enum rule : int { dead_end_rule = 3, end_room_rule = 4, rule_count = 5 };
const char *const end_room_rule_text = "room (8, 8) entered without an end screen";
const char *const dead_end_rule_text = "victory lost";

uint32_t room_key(int room_lx, int room_ly, int items) {
  return uint32_t(uint8_t(room_lx)) << 16 | uint32_t(uint8_t(room_ly)) << 8 | uint32_t(items);
}

// A standing state: where the controls act. `drift` is the sideways drift still under way
// (ssmer while preskocil lasts); it is kept only where it changes what the frame does.
struct node {
  int8_t lx, ly;
  int16_t x, y;
  uint8_t items;
  int8_t drift;
  uint64_t key() const {
    return uint64_t(uint8_t(lx)) << 48 | uint64_t(uint8_t(ly)) << 40 | uint64_t(uint16_t(x)) << 24 |
           uint64_t(uint16_t(y)) << 8 | uint64_t(items) | uint64_t(uint8_t(drift)) << 56;
  }
  uint32_t room() const { return room_key(lx, ly, items); }
};

// The figure's whole step state, as the frame loop carries it from one frame to the next.
struct step_state {
  int lx, ly, x, y, items;
  bool skok;
  int vyskocil, preskocil, ssmer;
  uint64_t key() const {
    return uint64_t(uint8_t(lx)) << 56 | uint64_t(uint8_t(ly)) << 48 | uint64_t(x & 0x1FF) << 39 |
           uint64_t(y & 0xFF) << 31 | uint64_t(items) << 24 | uint64_t(skok) << 23 | uint64_t(vyskocil & 0x3F) << 17 |
           uint64_t(preskocil & 0x7F) << 10 | uint64_t(ssmer & 3);
  }
};

step_state current() { return {lx, ly, x, y, items_held(), skok, vyskocil, preskocil, ssmer}; }

// Every combination of the controls that move the figure.
controls held(int combination) { return {(combination & 1) != 0, false, (combination & 2) != 0, (combination & 4) != 0, false}; }
bool holds_up(int combination) { return combination & 1; }

// Adds `frames` frames of `c` to a replay, into its last run when that holds the same.
void append(std::vector<replay_run> &runs, int frames, const controls &c) {
  if (frames <= 0) return;
  if (!runs.empty()) {
    const controls &last = runs.back().held;
    if (last.up == c.up && last.down == c.down && last.left == c.left && last.right == c.right && last.fire == c.fire) {
      runs.back().frames += frames;
      return;
    }
  }
  runs.push_back({frames, c});
}

enum : int { to_victory = -1, to_failure = -2, off_the_map = -3, endless = -4 };

struct edge {
  int to;  // a node, or one of the ends above
  uint8_t combination;
  int frames;
};

// A frame of a move that breaks a rule; `from` is the node the move starts at, or -1 for the
// first game's start, -2 for a later game's.
struct event {
  int from;
  uint8_t combination;
  int frames;  // into the move
  step_state at;
};

// A room as loadlev draws it, kept so that going back to it costs three blits.
struct drawn_room {
  BITMAP *vram = nullptr, *vrammask = nullptr, *pz = nullptr;
  unsigned char typlevelu = 1;
};

constexpr uint32_t no_room = 0xFFFFFFFF;

class searcher {
 public:
  explicit searcher(const search_options &options) : options_(options) {}
  ~searcher() {
    for (auto &[key, d] : drawn_) {
      destroy_bitmap(d.vram);
      destroy_bitmap(d.vrammask);
      destroy_bitmap(d.pz);
    }
  }

  search_result run() {
    start_games();
    explore();
    result_.standing_states = static_cast<long>(nodes_.size());
    result_.frames_simulated = frames_;
    if (first_root_ < 0) {
      result_.open_edges.push_back("the start does not come to stand");
      return result_;
    }
    shortest_paths();
    report_rooms();
    find_dead_ends();
    report_breaches();
    shortest_won_game();
    return result_;
  }

 private:
  search_options options_;
  std::vector<node> nodes_;
  std::unordered_map<uint64_t, int> index_;
  std::unordered_map<uint64_t, int> drift_alias_;  // a drifting state that acts as the one without drift
  std::vector<std::vector<edge>> edges_;
  std::map<uint32_t, std::deque<int>> pending_;  // by room and items, so a room is drawn once per batch
  uint32_t loaded_ = no_room;                   // the room and items now in vram and vrammask
  std::map<uint32_t, drawn_room> drawn_;
  std::vector<std::pair<int, int>> roots_;  // standing states a game's start leads to, and its frames
  int first_root_ = -1;                     // of them, the first game's, where the counters start at 0
  std::vector<event> events_[rule_count];
  long frames_ = 0, expanded_ = 0;
  search_result result_;

  int intern(const node &n) {
    auto [it, fresh] = index_.emplace(n.key(), static_cast<int>(nodes_.size()));
    if (fresh) {
      nodes_.push_back(n);
      edges_.emplace_back();
      pending_[n.room()].push_back(it->second);
    }
    return it->second;
  }

  // Draws room (lx, ly) as it is with `items` taken, from the cache once it has been drawn.
  void draw(int room_lx, int room_ly, int items) {
    const uint32_t key = room_key(room_lx, room_ly, items);
    if (key == loaded_) return;
    hold_items(items);
    lx = static_cast<signed char>(room_lx);
    ly = static_cast<signed char>(room_ly);
    drawn_room &d = drawn_[key];
    if (d.vram == nullptr) {
      loadlev();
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
    loaded_ = key;
  }

  // Puts the figure into state s, as a room entry stamps it.
  void put(const step_state &s) {
    if (room_key(s.lx, s.ly, s.items) == loaded_) bput(poz, 0);
    x = s.x;
    y = s.y;
    draw(s.lx, s.ly, s.items);
    get(poz);
    bput(fig, 1);
    skok = s.skok;
    vyskocil = static_cast<signed char>(s.vyskocil);
    preskocil = static_cast<signed char>(s.preskocil);
    ssmer = static_cast<signed char>(s.ssmer);
    canfire = true;
    newgame = false;
  }

  static step_state state_of(const node &n) {
    // preskocil 1 keeps the drift for exactly the next frame, in which the figure stands.
    return {n.lx, n.ly, n.x, n.y, n.items, false, 0, n.drift != 0 ? 1 : 0, n.drift};
  }

  // One frame as the frame loop plays it: 0, or the end it reached. `stood`: the figure
  // stood in it, so the controls acted.
  int frame(const controls &c, bool &stood) {
    input = c;
    const bool rising = skok && vyskocil != 0;
    const int y_before = y;
    player_step();
    stood = !rising && y == y_before;
    frames_++;
    if (leaves_map()) {  // change_room would hold the figure at the edge; the search reports it
      lx = static_cast<signed char>(lx + (x == 304) - (x == 0));
      ly = static_cast<signed char>(ly + (y == 184) - (y == 0));
      loaded_ = no_room;
      return off_the_map;
    }
    change_room();
    loaded_ = room_key(lx, ly, items_held());
    if (newgame) {
      newgame = false;
      loaded_ = no_room;  // the end screens drew over everything
      return zbran ? to_victory : to_failure;
    }
    return 0;
  }

  // Records the rules that the frame just played breaks, once per move and rule.
  void check(int from, int combination, int frames, int end, unsigned &broken) {
    const int items = items_held();
    auto record = [&](int rule) {
      if (broken & (1u << rule)) return;
      broken |= 1u << rule;
      events_[rule].push_back({from, static_cast<uint8_t>(combination), frames, current()});
    };
    for (int r = 0; r < 3; r++)
      if (!(items & locked_regions[r].opened))
        for (const behind_lock &b : locked_regions[r].places)
          if (lx == b.lx && ly == b.ly && y < b.below_y) record(r);
    if (lx == 8 && ly == 8 && end != to_victory && end != to_failure) record(end_room_rule);
  }

  // The standing state s, where the figure has just stood in the frame after it, as a node.
  int standing(const step_state &s) {
    const int drift = s.preskocil > 0 ? s.ssmer : 0;
    node n{static_cast<int8_t>(s.lx), static_cast<int8_t>(s.ly), static_cast<int16_t>(s.x), static_cast<int16_t>(s.y),
           static_cast<uint8_t>(s.items), static_cast<int8_t>(drift)};
    if (drift == 0) return intern(n);
    if (auto it = drift_alias_.find(n.key()); it != drift_alias_.end()) return it->second;
    // The drift makes no difference when the same frame without it stands too and takes
    // the same items: the controls then act on the same state.
    const int items_after = items_held();
    node plain = n;
    plain.drift = 0;
    bool stood = false;
    if (items_after == s.items) {
      put(state_of(plain));
      frame({}, stood);
    }
    const int id = intern(stood && items_held() == items_after ? plain : n);
    drift_alias_.emplace(n.key(), id);
    return id;
  }

  // Plays the frames after a move's first one with no controls until the figure stands; the
  // node or end it reaches, with its frames added to `count`.
  int play_on(int from, int combination, int &count, int end, unsigned &broken) {
    for (;;) {
      if (end != 0) return end;
      const step_state s = current();
      bool stood = false;
      end = frame({}, stood);
      if (stood) return standing(s);
      check(from, combination, ++count, end, broken);
      if (count > longest_move) return endless;
    }
  }

  // The start of a game: room (1, 1) at (100, 10), nothing held, and the jump counters as
  // the game before left them (all 0 before the first game).
  void start_games() {
    for (int ssmer_left = -1; ssmer_left <= 1; ssmer_left++)
      for (int preskocil_left = ssmer_left != 0; preskocil_left <= (ssmer_left != 0 ? longest_drift : 0); preskocil_left++) {
        const bool first_game = ssmer_left == 0;
        put({1, 1, 100, 10, 0, false, 0, preskocil_left, ssmer_left});
        int count = 0;
        unsigned broken = 0;
        const int to = play_on(first_game ? -1 : -2, 0, count, 0, broken);
        if (to < 0) continue;
        if (first_game) first_root_ = static_cast<int>(roots_.size());
        roots_.push_back({to, count});
      }
  }

  void explore() {
    while (!pending_.empty()) {
      auto batch = pending_.begin();
      while (!batch->second.empty()) {
        const int from = batch->second.front();
        batch->second.pop_front();
        expand(from);
        if (++expanded_ % 100000 == 0)
          std::fprintf(stderr, "%ld standing states expanded, %zu found, %ld frames, %zu room pictures\n", expanded_,
                       nodes_.size(), frames_, drawn_.size());
      }
      pending_.erase(batch);
    }
  }

  void expand(int from) {
    const node n = nodes_[from];
    const step_state start = state_of(n);
    std::unordered_set<uint64_t> first_frames;  // combinations that lead to the same state act alike
    // A partial search still jumps from where a floor ends, as far as the figure can reach.
    bool floor_ends = false;
    for (int combination : {0, 2, 4, 6, 1, 3, 5, 7}) {
      if (holds_up(combination) && options_.jump_every > 1 && n.drift == 0 && n.x % options_.jump_every != 0 &&
          !floor_ends)
        continue;
      put(start);
      bool stood = false;
      int end = frame(held(combination), stood);
      if (end == 0 && !first_frames.insert(current().key()).second) {
        floor_ends |= combination == 2 || combination == 4;  // a step into a wall
        continue;
      }
      int count = 1;
      unsigned broken = 0;
      check(from, combination, count, end, broken);
      const int to = play_on(from, combination, count, end, broken);
      if (combination == 2 || combination == 4) {
        const int step = combination == 2 ? -1 : 1;
        floor_ends |= to < 0 || nodes_[to].x != n.x + step || nodes_[to].y != n.y || nodes_[to].lx != n.lx ||
                      nodes_[to].ly != n.ly;
      }
      if (to == from) continue;
      edges_[from].push_back({to, static_cast<uint8_t>(combination), count});
      result_.moves++;
      if (to == off_the_map || to == endless)
        result_.open_edges.push_back((to == endless ? "a fall without end from room (" : "from room (") +
                                     std::to_string(n.lx) + ", " + std::to_string(n.ly) + ") at (" +
                                     std::to_string(n.x) + ", " + std::to_string(n.y) + ")" +
                                     (to == endless ? "" : " into room (" + std::to_string(lx) + ", " + std::to_string(ly) + ")"));
    }
  }

  std::vector<long> dist_;       // frames from the first game's start, -1 when not reached by it
  std::vector<std::pair<int, int>> via_;  // previous node and edge index on that way
  std::vector<char> winnable_;   // victory can still be reached from the node

  // Dijkstra over the moves, weighted by frames, from the first game's start.
  void shortest_paths() {
    const int n = static_cast<int>(nodes_.size());
    dist_.assign(n, -1);
    via_.assign(n, {-1, -1});
    using entry = std::pair<long, int>;
    std::priority_queue<entry, std::vector<entry>, std::greater<>> queue;
    const auto [start, start_frames] = roots_[first_root_];
    dist_[start] = start_frames;
    queue.push({start_frames, start});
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

  // The controls from the first game's start to node `to`.
  std::vector<replay_run> replay_to(int to) const {
    std::vector<const edge *> path;
    for (int at = to; via_[at].first >= 0; at = via_[at].first) path.push_back(&edges_[via_[at].first][via_[at].second]);
    std::vector<replay_run> runs;
    append(runs, roots_[first_root_].second, {});
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      append(runs, 1, held((*it)->combination));
      append(runs, (*it)->frames - 1, {});
    }
    return runs;
  }

  // A place is free when some way leads from it into another room or to an end.
  void report_rooms() {
    const int n = static_cast<int>(nodes_.size());
    std::vector<std::vector<int>> back(n);
    std::vector<char> free(n, 0);
    std::queue<int> work;
    auto same_room = [&](int a, int b) { return nodes_[a].lx == nodes_[b].lx && nodes_[a].ly == nodes_[b].ly; };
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
      const int i = work.front();
      work.pop();
      for (int j : back[i])
        if (!free[j]) {
          free[j] = 1;
          work.push(j);
        }
    }
    std::map<std::pair<int, int>, room_report> rooms;
    for (int i = 0; i < n; i++) {
      const node &p = nodes_[i];
      room_report &r = rooms.try_emplace({p.lx, p.ly}, room_report{p.lx, p.ly, 0, 0, 0, 0, 0}).first->second;
      r.states++;
      if (!free[i]) {
        if (r.trapped_states == 0) {
          r.trapped_x = p.x;
          r.trapped_y = p.y;
        }
        r.trapped_states++;
      }
    }
    for (auto &[room, r] : rooms) result_.rooms.push_back(r);
  }

  // Backwards from every move that ends in victory: the nodes from which it stays reachable.
  void find_dead_ends() {
    const int n = static_cast<int>(nodes_.size());
    std::vector<std::vector<int>> back(n);
    winnable_.assign(n, 0);
    std::queue<int> work;
    for (int i = 0; i < n; i++)
      for (const edge &e : edges_[i]) {
        if (e.to >= 0) back[e.to].push_back(i);
        if (e.to == to_victory && !winnable_[i]) {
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
    for (int i = 0; i < n; i++)
      if (!winnable_[i]) {
        const node &p = nodes_[i];
        events_[dead_end_rule].push_back({i, 0, 0, state_of(p)});
        for (room_report &r : result_.rooms)
          if (r.lx == p.lx && r.ly == p.ly) r.dead_states++;
      }
  }

  // The controls from the first game's start to the frame of an event, and their frames;
  // -1 when only a later game reaches it.
  long replay_event(const event &e, bool dead_end, std::vector<replay_run> &runs) const {
    if (dead_end) {
      runs = replay_to(e.from);
      return dist_[e.from];
    }
    if (e.from == -1) {
      runs = {{e.frames, {}}};
      return e.frames;
    }
    if (e.from < 0 || dist_[e.from] < 0) return -1;
    runs = replay_to(e.from);
    append(runs, 1, held(e.combination));
    append(runs, e.frames - 1, {});
    return dist_[e.from] + e.frames;
  }

  void report_breaches() {
    const char *const texts[rule_count] = {locked_regions[0].rule, locked_regions[1].rule, locked_regions[2].rule,
                                           dead_end_rule_text, end_room_rule_text};
    for (int r = 0; r < rule_count; r++) {
      if (events_[r].empty()) continue;
      const bool dead_end = r == dead_end_rule;
      const event *first = nullptr;
      long first_frames = -1;
      for (const event &e : events_[r]) {
        const long f = dead_end ? dist_[e.from] : e.from < 0 ? (e.from == -1 ? e.frames : -1)
                                                             : dist_[e.from] < 0 ? -1 : dist_[e.from] + e.frames;
        if (first == nullptr || (f >= 0 && (first_frames < 0 || f < first_frames))) {
          first = &e;
          first_frames = f;
        }
      }
      breach b{texts[r], static_cast<long>(events_[r].size()), first->at.lx, first->at.ly, first->at.x, first->at.y,
               first->at.items, -1, {}};
      b.frames = replay_event(*first, dead_end, b.replay);
      result_.breaches.push_back(std::move(b));
    }
    std::stable_sort(result_.breaches.begin(), result_.breaches.end(), [](const breach &a, const breach &b) {
      return a.frames >= 0 && (b.frames < 0 || a.frames < b.frames);
    });
  }

  void shortest_won_game() {
    long best = -1;
    std::pair<int, int> best_via{-1, -1};
    for (int i = 0; i < static_cast<int>(nodes_.size()); i++) {
      if (dist_[i] < 0) continue;
      for (int k = 0; k < static_cast<int>(edges_[i].size()); k++) {
        const edge &e = edges_[i][k];
        if (e.to == to_victory && (best < 0 || dist_[i] + e.frames < best)) {
          best = dist_[i] + e.frames;
          best_via = {i, k};
        }
      }
    }
    if (best < 0) return;
    const edge &last = edges_[best_via.first][best_via.second];
    result_.replay = replay_to(best_via.first);
    append(result_.replay, 1, held(last.combination));
    append(result_.replay, last.frames - 1, {});
    result_.won = true;
    result_.frames = best;
    // The items held on entering (8, 8): the last move played again.
    put(state_of(nodes_[best_via.first]));
    bool stood = false;
    int count = 1;
    unsigned broken = 0;
    play_on(best_via.first, last.combination, count, frame(held(last.combination), stood), broken);
    result_.won_holding_all = items_held() == all_items;
  }
};

}  // namespace

std::string items_text(int items) {
  static const char *const names[] = {"key 1", "lock 1 opened", "weapon", "key 2", "lock 2 opened", "key 3", "lock 3 opened"};
  std::string text;
  for (int i = 0; i < 7; i++)
    if (items & (1 << i)) text += (text.empty() ? "" : ", ") + std::string(names[i]);
  return text.empty() ? "nothing" : text;
}

search_result search_world(const search_options &options) { return searcher(options).run(); }

}  // namespace nirk
