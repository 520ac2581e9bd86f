#include "screens/general/EcnParametre.h"

#include "foundation/text/Traduction.h"

namespace korvale {

const std::array<TDescriptionListeParametre, NOMBRE_GENRES_PARAMETRE> DESCRIPTIONS_LISTES_PARAMETRE = {{
    {"EcnParametreNiveaux", "EcnParametreNiveaux", {{{"1", 120, "KorConstLibelle", 10}}}, 1, "1", "", 10, 1,
     "EcnParametreSupprimerNiveauxNonUtilises", "EcnParametreSupprimerNiveauNonUtilise",
     "EcnParametreNiveauxNonUtilises"},
    {"EcnParametreMatieresEquivalence", "EcnParametreEquivalences",
     {{{"1", 20, "", 0}, {"2", 155, "KorConstLibelle", 30}, {"3", 125, "EcnParametreLibelleLong", 0}}}, 3, "2", "1",
     30, 0, "EcnParametreSupprimerEquivalencesNonUtilisees", "EcnParametreSupprimerEquivalenceNonUtilisee",
     "EcnParametreEquivalencesNonUtilisees"},
    {"EcnParametreRegimeEleve", "",
     {{{"1", 40, "EcnRegimeEleveCode", 2},
       {"2", 260, "KorConstLibelle", 50},
       {"3", 48, "KorEnumerationRMidi", 0},
       {"4", 45, "KorEnumerationRSoir", 0},
       {"5", 35, "KorEnumerationInt", 0}}},
     5, "2", "", 50, 0, "", "", ""},
    {"EcnParametreFilieres", "EcnParametreFilieres",
     {{{"1", 170, "KorConstLibelle", 80}, {"2", 150, "EcnParametreTypeEtablissement", 0}}}, 2, "1", "2", 80, 0, "", "",
     ""},
    {"EcnParametreDiscipline", "EcnParametreDisciplines",
     {{{"1", 80, "KorConstCode", 8}, {"2", 180, "KorConstLibelle", 15}}}, 2, "1", "2", 15, 0,
     "EcnParametreSupprimerDisciplinexNonUtilises", "EcnParametreSupprimerDisciplineNonUtilise",
     "EcnParametreDisciplinexNonUtilises"},
    {"EcnParametreMentions", "EcnParametreMentions", {{{"1", 500, "KorConstLibelle", 150}}}, 1, "1", "", 150, 0, "",
     "", ""},
}};

std::string LibellePurgeParametre(uint8_t genre, int32_t nombre) {
  if (genre >= NOMBRE_GENRES_PARAMETRE) return {};
  const TDescriptionListeParametre& d = DESCRIPTIONS_LISTES_PARAMETRE[genre];
  if (*d.ClePurgeAucun == '\0') return {};
  if (nombre <= 0) return Traduire(d.ClePurgeAucun);
  if (nombre == 1) return Traduire(d.ClePurgeUn);
  return Traduire("EcnParametreSupprimerLes") + " " + std::to_string(nombre) + " " + Traduire(d.ClePurgePlusieurs);
}

std::string TitreListeParametre(uint8_t genre, int32_t lignes, int32_t enregistrements) {
  if (genre >= NOMBRE_GENRES_PARAMETRE) return {};
  const TDescriptionListeParametre& d = DESCRIPTIONS_LISTES_PARAMETRE[genre];
  if (d.SauterPremier != 0 && enregistrements > 0) --enregistrements;
  return Traduire(d.CleTitre) + " : " + std::to_string(lignes) + " / " + std::to_string(enregistrements);
}

std::string CodeRegimeSaisi(std::string_view code) {
  std::string c(code.substr(0, std::min<size_t>(code.size(), 2)));
  if (c.size() == 1) c += ' ';
  return c;
}

}  // namespace korvale
