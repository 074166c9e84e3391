-- The title screen: the title song, the main menu, the backdrop drifting by, and the match the
-- lobby's menus ask for ("ChooseMode": "FreeForAll" or "Teams") on an arena of the first world.
local DRIFT = 0.01  -- of the backdrop's width per second
local LEVEL = '*CurrentLevel.GameObjects.'

local drift = 0

-- FrameSeconds is copied into each script that uses it: a component loads only its own file, and
-- hot reload runs again only the file that changed, so a shared file (through dofile or require,
-- which also bypass the engine's file paths) would keep its old text in the scripts using it
-- until each of them was reloaded.
local function FrameSeconds()
  local dt = FindData('DT') or 0
  if dt < 0 then return 0 end
  if dt > 0.1 then return 0.1 end
  return dt
end

-- The arenas of the first world take turns by the matches started so far
-- (GlobalVariables.MatchesStarted): a team's win counts for each of its players and an abandoned
-- match wins nothing, so the wins cannot tell whose turn it is.
local function NextArena()
  local world = FindData('GlobalVariables.WorldType0')
  if world == nil then return nil end
  local count = 0
  while FindData('GlobalVariables.' .. world .. '.Level' .. count) ~= nil do count = count + 1 end
  if count == 0 then return nil end
  local started = FindData('GlobalVariables.MatchesStarted') or 0
  SetData('GlobalVariables.SelectedWorld', world)
  SetData('GlobalVariables.MatchesStarted', started + 1)
  return world .. '/' .. FindData('GlobalVariables.' .. world .. '.Level' .. math.floor(started % count))
end

function Start()
  drift = 0
  Send('PlaySong', 'TitleTheme', 1)
  Send('GotoMenuMsg', 'MainMenu')
  UnListen('ChooseMode', 'OnChooseMode')
  Listen('ChooseMode', 'OnChooseMode')
end

function OnChooseMode(mode)
  if mode ~= 'Teams' then
    for n = 0, 3 do SetData('GlobalVariables.PlayerTeam' .. n, -1) end
  end
  SetData('GlobalVariables.GameMode', mode)
  local arena = NextArena()
  if arena == nil then
    print('Title: no arena to play on')
    return
  end
  print('Title: ' .. mode .. ' match on ' .. arena)
  SetData('NextLevel', arena)
end

function Update()
  drift = (drift + DRIFT * FrameSeconds()) % 1
  SetData(LEVEL .. 'Backdrop.TextureTransform.translateU', drift)
end

function End()
  Send('StopSong', 'TitleTheme')
end
