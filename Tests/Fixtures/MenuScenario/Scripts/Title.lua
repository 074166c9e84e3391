-- Menu scenario: the title screen starts the match that the menu's "StartMatch" item names.
function Start()
  print('script: Title Start')
  Listen('StartMatch', 'OnStartMatch')
end
function OnStartMatch(level)
  print('script: Title starts the match in ' .. level)
  SetData('NextLevel', level)
end
function Update() end
function End() print('script: Title End') end
