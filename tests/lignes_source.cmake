# The lines of a source file as a CMake list, one entry per line: what CMake's
# lists read as a separator, an escape or a bracket is taken out first.
function(lignes_source fichier sortie)
  file(READ ${fichier} contenu)
  string(REPLACE ";" "," contenu "${contenu}")
  string(REPLACE "\\" "/" contenu "${contenu}")
  string(REPLACE "[" "(" contenu "${contenu}")
  string(REPLACE "]" ")" contenu "${contenu}")
  string(REPLACE "\n" ";" lignes "${contenu}")
  set(${sortie} "${lignes}" PARENT_SCOPE)
endfunction()
