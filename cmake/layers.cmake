# The layers of the game that every edition builds, each with its files: the terminal's build
# (CMakeLists.txt) makes each one a library, and the page's (web/CMakeLists.txt) compiles the
# same files, so that a file added here is in both and neither keeps a list of its own.
# valdo_layer(NAME SOURCES ... HEADERS ... LINKS ...), paths under src/.

valdo_layer(valdo_platform
  SOURCES platform/cp437.cpp platform/display.cpp platform/random.cpp
          platform/virtual_machine.cpp
  HEADERS platform/cp437.h platform/display.h platform/keys.h platform/machine.h
          platform/random.h platform/virtual_machine.h)

valdo_layer(valdo_console
  SOURCES console/basic_number.cpp console/message_feed.cpp console/narration.cpp
          console/print_using.cpp console/screen.cpp
  HEADERS console/basic_number.h console/colors.h console/message_feed.h console/narration.h
          console/print_using.h console/screen.h
  LINKS valdo_platform)

valdo_layer(valdo_core
  SOURCES core/game.cpp core/game_state.cpp core/groups.cpp core/holdings.cpp core/invariants.cpp
          core/tables.cpp
  HEADERS core/flow_control.h core/game.h core/game_state.h core/groups.h core/holdings.h
          core/invariants.h core/option_numbers.h core/tables.h
  LINKS valdo_console)

valdo_layer(valdo_views
  SOURCES views/board_view.cpp views/deed_card.cpp views/game_screen.cpp views/listing.cpp
          views/table_page.cpp
  HEADERS views/board_view.h views/deed_card.h views/game_screen.h views/listing.h
          views/table_page.h
  LINKS valdo_core)

valdo_layer(valdo_files
  SOURCES files/auto_save_format.cpp files/game_file_io.cpp files/game_file_items.cpp
          files/high_scores.cpp files/saved_game_format.cpp
  HEADERS files/auto_save_format.h files/game_file_io.h files/game_file_items.h
          files/high_scores.h files/saved_game_format.h
  LINKS valdo_core)

# Whose turn it is: the seat helpers every rule uses, below all of them.
valdo_layer(valdo_seats
  SOURCES seats/players.cpp
  HEADERS seats/players.h
  LINKS valdo_views)

# The rules, one layer per folder, each seeing only the folders it is listed with:
#
#   commands  the human property commands     → computer
#   computer  the computer's follow-up        → seats
#   turn      the throw, the move, landing    → debt
#   debt      raising cash, bankruptcy        → endgame, seats
#   endgame   net worth, the end of a game    → views, files
#   options   the options screen              → core
valdo_layer(valdo_endgame
  SOURCES endgame/end_of_game.cpp endgame/net_worth.cpp
  HEADERS endgame/end_of_game.h endgame/net_worth.h
  LINKS valdo_views valdo_files)

valdo_layer(valdo_debt
  SOURCES debt/bankruptcy.cpp debt/computer_raise_cash.cpp debt/raise_cash.cpp
          debt/sell_mortgage.cpp
  HEADERS debt/bankruptcy.h debt/computer_raise_cash.h debt/raise_cash.h debt/sell_mortgage.h
  LINKS valdo_endgame valdo_seats)

valdo_layer(valdo_turn
  SOURCES turn/cards.cpp turn/dice.cpp turn/jail.cpp turn/land.cpp turn/landing.cpp
          turn/purchase.cpp turn/rent.cpp
  HEADERS turn/cards.h turn/dice.h turn/jail.h turn/land.h turn/landing.h turn/purchase.h
          turn/rent.h
  LINKS valdo_debt)

valdo_layer(valdo_computer
  SOURCES computer/build.cpp computer/buy_back.cpp computer/follow_up.cpp
          computer/trade_initiative.cpp computer/trade_negotiation.cpp
  HEADERS computer/build.h computer/buy_back.h computer/follow_up.h computer/trade_initiative.h
          computer/trade_negotiation.h
  LINKS valdo_seats)

valdo_layer(valdo_commands
  SOURCES commands/buy_back.cpp commands/buy_buildings.cpp commands/trade.cpp
  HEADERS commands/buy_back.h commands/buy_buildings.h commands/trade.h
  LINKS valdo_computer)

valdo_layer(valdo_options
  SOURCES options/options_screen.cpp
  HEADERS options/options_screen.h
  LINKS valdo_files)

valdo_layer(valdo_flow
  SOURCES flow/main_loop.cpp flow/program.cpp flow/saved_game.cpp flow/setup.cpp
  HEADERS flow/main_loop.h flow/program.h flow/saved_game.h flow/setup.h
  LINKS valdo_rules)

valdo_layer(valdo_sim
  SOURCES sim/progress.cpp sim/report.cpp sim/run.cpp sim/sim_command.cpp sim/sim_machine.cpp
          sim/simulation.cpp sim/statistics.cpp
  HEADERS sim/limits.h sim/progress.h sim/report.h sim/run.h sim/sim_command.h
          sim/sim_machine.h sim/simulation.h sim/statistics.h
  LINKS valdo_flow)
# The network game's messages: a pure encoder and decoder, fuzzed like the file readers.
valdo_layer(valdo_net_protocol
  SOURCES net/protocol.cpp
  HEADERS net/protocol.h
  LINKS valdo_platform)
