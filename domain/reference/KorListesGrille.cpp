/*
 * Two callbacks feed the grid's lists: one adds to the class list when the class table calls it,
 * the other builds a fresh teacher list by walking the teacher table.
 */
#include "domain/reference/KorListesGrille.h"

#include <algorithm>
#include <vector>

#include "domain/reference/KorPlacesGrille.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

void InstallerListesGrille() {
  const char* unite = "KorListesGrille";
  CrochetsClasse().AjouterAGrille.Enregistrer(unite, [](uint32_t classe) {
    std::vector<int32_t>& classes = ListesGrille().Classes;
    if (std::find(classes.begin(), classes.end(), int32_t(classe)) == classes.end()) classes.push_back(int32_t(classe));
  });
  ProfesseursListesGrille().Installer(unite, [] {
    std::vector<int32_t> professeurs;
    const TTableDomaine& t = TableProfesseur();
    // Without a Xi there is nothing to walk, so the list comes back empty.
    if (t.Xi() == nullptr) return professeurs;
    ParcourirProfesseurs([&] {
      professeurs.push_back(int32_t(t.NumeroCourant()));
      // False keeps the walk going to the next teacher.
      return false;
    });
    return professeurs;
  });
}

}  // namespace korvale
