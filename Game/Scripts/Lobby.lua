-- The lobby (the menu "GameLobby"): a pad's A joins its player and a second A locks it in; B lets
-- a locked-in player go again. Two players may share the keyboard: player 0 with Return for A and
-- Escape for B, player 1 with E and Q. The lobby's one item, "Start the match", is refused while
-- anyone who joined is not locked in and while fewer than two are (nobody could take the potato
-- from a lone player); the refusal shows on the lobby's status line. While anyone is locked in,
-- GlobalVariables.AllPlayersNotLockedIn is 0 and the engine refuses to leave the lobby, so B and
-- Escape only let go. A start takes the locked-in players (ActivePlayer0-3) on to the menu
-- "PlayerSelect".
local LEVEL = '*CurrentLevel.GameObjects.'
local COLORS = {{1, 0.35, 0.3}, {0.4, 0.85, 1}, {0.4, 0.9, 0.4}, {1, 0.85, 0.3}}
-- The keyboard's players: the key that acts as their A or B, and whether it also chooses the menu
-- item (Return does, as a pad's A does).
local KEYS = {Return = {0, 'A', true}, Escape = {0, 'B'}, E = {1, 'A', false}, Q = {1, 'B'}}
-- How each player joins: a pad's A, and the keyboard's players their own key.
local JOIN = {[0] = 'A or Return', [1] = 'A or E', [2] = 'A', [3] = 'A'}

local state = {}     -- by player: nil (away), 'joined' or 'locked'
local shown = false  -- the lobby was open at the last update
local consumed = 0   -- presses of A or Return that joined or locked: the item message they also fire is not a start

-- Exists is copied into each script that uses it: a component loads only its own file, and hot
-- reload runs again only the file that changed, so a shared file (through dofile or require,
-- which also bypass the engine's file paths) would keep its old text in the scripts using it
-- until each of them was reloaded.
local function Exists(name)
  return FindData(LEVEL .. name .. '.*Name') ~= nil
end

local function Show(object, text)
  if Exists(object) then SetData(LEVEL .. object .. '.SpriteHUD.Message', text) end
end

local function Label(n)
  return 'P' .. (n + 1)
end

local function Refresh()
  local anyLocked = false
  for n = 0, 3 do
    local text = Label(n) .. '  press ' .. JOIN[n] .. ' to join'
    local c = {0.6, 0.6, 0.6}
    if state[n] == 'joined' then
      text, c = Label(n) .. '  joined, ' .. JOIN[n] .. ' to lock in', COLORS[n + 1]
    elseif state[n] == 'locked' then
      text, c, anyLocked = Label(n) .. '  locked in', COLORS[n + 1], true
    end
    Show('LobbySlot' .. n, text)
    if Exists('LobbySlot' .. n) then Send('SetHUDObjectColor', 'LobbySlot' .. n, c[1], c[2], c[3]) end
  end
  SetData('GlobalVariables.AllPlayersNotLockedIn', anyLocked and 0 or 1)
end

-- Listens is copied into each script that uses it: a component loads only its own file, and hot
-- reload runs again only the file that changed, so a shared file (through dofile or require,
-- which also bypass the engine's file paths) would keep its old text in the scripts using it
-- until each of them was reloaded.
local function Listens(message, fn)
  UnListen(message, fn)
  Listen(message, fn)
end

function Start()
  state, consumed, shown = {}, 0, false
  Listens('SCR:ControllerButtonTriggered', 'OnButton')
  Listens('SCR:KeyboardTriggered', 'OnKey')
  Listens('LobbyStartMsg', 'OnStart')
  Refresh()
end

local function Press(n, chooses)
  if state[n] == nil then
    state[n] = 'joined'
    print('Lobby: ' .. Label(n) .. ' joins')
  elseif state[n] == 'joined' then
    state[n] = 'locked'
    print('Lobby: ' .. Label(n) .. ' locks in')
  else
    return
  end
  if chooses then consumed = consumed + 1 end
  Show('LobbyStatus', '')
  Refresh()
end

local function LetGo(n)
  if state[n] ~= 'locked' then return end
  state[n] = 'joined'
  print('Lobby: ' .. Label(n) .. ' lets go')
  Refresh()
end

local function Act(n, name, chooses)
  if not Exists('LobbyStart') then return end
  if name == 'A' then Press(n, chooses) elseif name == 'B' then LetGo(n) end
end

function OnButton(pad, name)
  Act(pad, name, true)
end

function OnKey(name)
  local key = KEYS[name]
  if key ~= nil then Act(key[1], key[2], key[3]) end
end

function OnStart()
  if consumed > 0 then
    consumed = consumed - 1
    return
  end
  local joined, waiting = {}, {}
  for n = 0, 3 do
    if state[n] ~= nil then table.insert(joined, n) end
    if state[n] == 'joined' then table.insert(waiting, Label(n)) end
  end
  local refusal = nil
  if #joined == 0 then
    refusal = 'nobody has joined'
  elseif #waiting > 0 then
    refusal = table.concat(waiting, ' and ') .. (#waiting == 1 and ' is' or ' are') .. ' not locked in'
  elseif #joined < 2 then
    refusal = 'a second player must join'
  end
  if refusal ~= nil then
    print('Lobby: start refused, ' .. refusal)
    Show('LobbyStatus', 'Not yet: ' .. refusal)
    return
  end
  local names = {}
  for n = 0, 3 do
    SetData('GlobalVariables.ActivePlayer' .. n, state[n] == 'locked' and 1 or 0)
    if state[n] == 'locked' then table.insert(names, Label(n)) end
  end
  print('Lobby: ' .. table.concat(names, ' and ') .. ' start')
  Send('GotoMenuMsg', 'PlayerSelect')
end

function Update()
  -- The lobby starts afresh whenever the main menu is shown again, and shows the players as
  -- they stand whenever it opens.
  if Exists('MainPlay') and next(state) ~= nil then
    state, consumed = {}, 0
    Refresh()
  end
  local open = Exists('LobbyStart')
  if open and not shown then Refresh() end
  shown = open
end

function End()
end
