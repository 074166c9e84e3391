-- An options line that mutes or unmutes (its item message, "ToggleMusicMuteMSG" or
-- "ToggleSoundsMuteMSG", goes to the audio system): its text says "<Label>: on" or "off". The
-- menu's own definition keeps the text, so the line reads the same when the menu opens again.
local me, label, muted

local function Show()
  local message = label .. (muted and ': off' or ': on')
  SetData('Menus.Options.' .. me .. '.SpriteHUD.Message', message)
  SetData('*CurrentObject.SpriteHUD.Message', message)
end

function Start()
  me = FindData('*CurrentObject.*Name')
  label = FindData('*CurrentObject.Label') or me
  muted = FindData('*CurrentObject.SpriteHUD.Message') == label .. ': off'
  local toggle = FindData('*CurrentObject.EventMessage')
  UnListen(toggle, 'OnToggle')
  Listen(toggle, 'OnToggle')
end

function OnToggle()
  muted = not muted
  print('Options: ' .. string.lower(label) .. (muted and ' muted' or ' on'))
  Show()
end

function Update()
end

function End()
end
