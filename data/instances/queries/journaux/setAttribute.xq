let $journal := (doc("#doc")/velmora/exercice/livre_journal/journal_auxiliaire)[#id]
let $old := $journal/@*[name() = "#attribute"]
return
  if (exists($old))
  then replace value of node $old with "#value"
  else insert node attribute { "#attribute" } { "#value" } into $journal
