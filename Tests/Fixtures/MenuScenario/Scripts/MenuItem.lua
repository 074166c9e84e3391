-- Menu scenario: a menu item says when it comes and goes and when the cursor reaches it.
local me = FindData('*CurrentObject.*Name') or '?'
function OnSelected(old, new)
  if new == me then print('script: ' .. me .. ' highlighted') end
end
function Start()
  print('script: ' .. me .. ' shown')
  Listen('MenuItemSelectedMsg', 'OnSelected')
end
function Update() end
function End() print('script: ' .. me .. ' hidden') end
