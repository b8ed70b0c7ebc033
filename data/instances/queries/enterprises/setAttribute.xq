let $exercice := doc("#doc")/velmora/exercice
let $old := $exercice/@*[name() = "#attribute"]
return
  if (exists($old))
  then replace value of node $old with "#value"
  else insert node attribute { "#attribute" } { "#value" } into $exercice
