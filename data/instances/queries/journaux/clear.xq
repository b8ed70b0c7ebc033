let $journal := (doc("#doc")/velmora/exercice/livre_journal/journal_auxiliaire)[#id]
return delete nodes $journal/article
