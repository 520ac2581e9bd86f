#pragma once
// The descriptors of the commented save-as window: what the window shows for each command that
// asks a file name and a folder in it (a NOTANET export, a teacher's copy of the base, a Candisup
// export), and the callbacks that turn the window's entries into a path.
//
// The four descriptors are one table (`DESCRIPTIONS_ENR_SOUS_COMMENTE`: translation keys and
// constants), translated once by `InitialiserEnregistrerSousCommente`. Descriptor 0 is empty;
// its callbacks, like every second callback, do nothing.
//
// The teacher's copy (descriptor 2) writes the open base as a mono-file ".qzt" under the chosen
// name; an existing file is replaced only when the user agrees, asked with that file's date. The
// copy is written to a temporary file and renamed over the target once whole (the mono-file
// writer), so a failed copy leaves the previous file as it was. Main thread only.
#include <array>
#include <cstdint>
#include <string>

namespace korvale {

// The window's entries that a callback reads and completes.
struct TSaisieEnregistrerSous {
  std::string NomFichier;  // the file-name edit (a callback may complete it)
  std::string Repertoire;  // the folder shown
  std::string* Chemin = nullptr;  // the calling command's string receiving the path (exports)
};
using TRappelEnregistrerSous = bool (*)(TSaisieEnregistrerSous& saisie);

struct TypeEnrSousCommente {
  std::string Titre, Choix, Localisation, LibelleNomFichier, LibelleRepertoire;  // 50 characters each
  std::string NomParDefaut;  // default file name or comment
  std::string Filtre;        // 5 characters
  uint8_t Options = 0;
  std::string LibelleCommentaire;
  std::string BtnAnnuler, BtnValider;  // 20 characters each
  TRappelEnregistrerSous Valider = nullptr;
  TRappelEnregistrerSous Second = nullptr;
};

constexpr int32_t NOMBRE_ENR_SOUS_COMMENTE = 4;
// Translates the descriptors (start-up, after the dictionary).
void InitialiserEnregistrerSousCommente();
const std::array<TypeEnrSousCommente, NOMBRE_ENR_SOUS_COMMENTE>& DescripteursEnrSousCommente();

// ".Txt" added to a name without extension; the path: folder + "/" + name.
bool ValiderNomFichierNotanet(TSaisieEnregistrerSous& saisie);
bool ValiderNomFichierCandisup(TSaisieEnregistrerSous& saisie);
// ".qzt" added unless the name ends with it (any case); the base copied there (CopierBaseSous).
bool ValiderCopieBaseProfesseur(TSaisieEnregistrerSous& saisie);
// Writes the open base to `cible` as a mono-file; an existing file is replaced only on Yes to
// the question naming its date ("d mmmm yyyy à hh:mm"). The path then heads the recent bases and
// is kept as the session value "BaseProfesseurSurDisquette". False when refused or failed.
bool CopierBaseSous(const std::string& cible);
// The question asked before replacing a file written at `date`.
std::string TexteRemplacementCopie(double date);

}  // namespace korvale
