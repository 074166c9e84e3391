-- The team choice (the menus "PlayerSelect" and "TeamSelect"): the players the lobby let in are
-- listed, and in "TeamSelect" a player's left stick pushed left puts it on the red team, pushed
-- right on the blue team (GlobalVariables.PlayerTeam0-3: 0 red, 1 blue); the keyboard's players
-- use Left and Right (player 0) or A and D (player 1). A direction names a team rather than
-- swapping, so a stick held long enough to repeat its direction cannot undo the choice. The menu's
-- "Start the match" ("TeamsStartMsg") is refused on its status line while a team has no player (the
-- other team would win every match whatever happened); otherwise it asks the title for a team match
-- ("ChooseMode" with "Teams").
local LEVEL = '*CurrentLevel.GameObjects.'
local TEAMS = {[0] = 'red team', [1] = 'blue team'}
local TEAM_COLORS = {[0] = {1, 0.35, 0.3}, [1] = {0.4, 0.85, 1}}
local RED, BLUE = 0, 1
-- The keyboard's players: the team each of their keys asks for.
local KEYS = {Left = {0, RED}, Right = {0, BLUE}, A = {1, RED}, D = {1, BLUE}}

local shown = false  -- "TeamSelect" was open at the last update

-- Exists is copied into each script that uses it: a component loads only its own file, and hot
-- reload runs again only the file that changed, so a shared file (through dofile or require,
-- which also bypass the engine's file paths) would keep its old text in the scripts using it
-- until each of them was reloaded.
local function Exists(name)
  return FindData(LEVEL .. name .. '.*Name') ~= nil
end

local function Playing(n)
  return FindData('GlobalVariables.ActivePlayer' .. n) == 1
end

local function Team(n)
  return FindData('GlobalVariables.PlayerTeam' .. n) or -1
end

local function Refresh()
  for n = 0, 3 do
    local slot = 'TeamSlot' .. n
    if Exists(slot) then
      local text = ''
      if Playing(n) then
        text = 'P' .. (n + 1) .. '  < ' .. TEAMS[Team(n)] .. ' >'
        local c = TEAM_COLORS[Team(n)]
        Send('SetHUDObjectColor', slot, c[1], c[2], c[3])
      end
      SetData(LEVEL .. slot .. '.SpriteHUD.Message', text)
    end
  end
end

local function ShowStatus(text)
  if Exists('TeamsStatus') then SetData(LEVEL .. 'TeamsStatus.SpriteHUD.Message', text) end
end

local function Choose(n, team)
  if not Exists('TeamsStart') or not Playing(n) or Team(n) == team then return end
  SetData('GlobalVariables.PlayerTeam' .. n, team)
  print('Teams: P' .. (n + 1) .. ' joins the ' .. TEAMS[team])
  ShowStatus('')
  Refresh()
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
  shown = false
  Listens('msgLeftStick_Left', 'OnStickLeft')
  Listens('msgLeftStick_Right', 'OnStickRight')
  Listens('SCR:KeyboardTriggered', 'OnKey')
  Listens('TeamsStartMsg', 'OnStart')
end

function OnStickLeft(pad)
  Choose(pad, RED)
end

function OnStickRight(pad)
  Choose(pad, BLUE)
end

function OnKey(name)
  local key = KEYS[name]
  if key ~= nil then Choose(key[1], key[2]) end
end

function OnStart()
  if not Exists('TeamsStart') then return end
  local members = {[RED] = {}, [BLUE] = {}}
  for n = 0, 3 do
    if Playing(n) and members[Team(n)] ~= nil then table.insert(members[Team(n)], 'P' .. (n + 1)) end
  end
  for _, team in ipairs({RED, BLUE}) do
    if #members[team] == 0 then
      print('Teams: start refused, the ' .. TEAMS[team] .. ' has no player')
      ShowStatus('Not yet: the ' .. TEAMS[team] .. ' has no player')
      return
    end
  end
  print('Teams: ' .. table.concat(members[RED], ' and ') .. ' against ' .. table.concat(members[BLUE], ' and ') .. ' start')
  Send('ChooseMode', 'Teams')
end

function Update()
  if Exists('PlayersLineUp') then
    local names = {}
    for n = 0, 3 do
      if Playing(n) then table.insert(names, 'P' .. (n + 1)) end
    end
    SetData(LEVEL .. 'PlayersLineUp.SpriteHUD.Message', table.concat(names, '   '))
  end
  local open = Exists('TeamsStart')
  if open and not shown then
    -- A player without a team gets one (P1 and P3 red, P2 and P4 blue); one who is not
    -- playing has none.
    for n = 0, 3 do
      if not Playing(n) then
        SetData('GlobalVariables.PlayerTeam' .. n, -1)
      elseif Team(n) < 0 then
        SetData('GlobalVariables.PlayerTeam' .. n, n % 2)
      end
    end
    ShowStatus('')
    Refresh()
  end
  shown = open
end

function End()
end
