#pragma once
// The import of the competence referential from the file "competences.xml" of the program's
// folder: every pillar ("PillierDeCompetence" elements anywhere in the document: "Code" the name,
// "Libelle" the label), its elements (its child elements: "Ordre", "CodeReference", "Libelle")
// and their competences (the elements' child elements: "Ordre", "CodeReference",
// "LibelleEtendu") that the base lacks are created through the referential's orders. Nothing that
// exists is changed: a pillar is found by its name (cut to 10 characters, as it is stored), an
// element by its pillar and rank, a competence by its element and rank. A rank that is not an
// integer counts as 0.
//
// A node whose creation is refused is skipped with everything beneath it, and the label text
// made for it is released. The whole file is parsed before anything is created: a file that
// does not parse changes nothing and is reported. The parser reads no DTD, resolves no external
// entity and uses no network. Main thread only.
#include <string>

#include "foundation/objects/Resultat.h"

namespace korvale {

// The file's path: the program's data folder followed by "competences.xml".
std::string DonnerCheminReferentielCompetences();
// Imports the file at `chemin`; nothing when it does not exist. Answers nil, or an error (a
// temporary TErreur) when the file exists but does not parse.
TResultat* ImporterReferentielCompetences(const std::string& chemin);
TResultat* ImporterReferentielCompetences();

}  // namespace korvale
