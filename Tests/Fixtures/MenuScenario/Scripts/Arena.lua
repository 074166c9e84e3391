-- Menu scenario: the play level only says when it starts and ends.
function Start() print('script: Arena Start') end
function Update() end
function End() print('script: Arena End') end
