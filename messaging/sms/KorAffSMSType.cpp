/*
 * Turns the kind of the hosting list into a recipient category and guardians kind, and uses that
 * pair to filter the SMS types and to choose the insert menu. Reads and writes go through the
 * current record of the SMS types table, so the edits of a given type are wrapped in
 * `SurReference`, and the test in `DonnerSMSTypesAffiches` reads `SMSTypeCourant()`.
 */
#include "messaging/sms/KorAffSMSType.h"

#include "foundation/text/Traduction.h"

namespace korvale {

namespace {
// The categories' table order: category, then label (key 3).
constexpr int32_t CLE_AFF_STY_CATEGORIE_LIBELLE = 3;
}  // namespace

std::vector<uint32_t> DonnerSMSTypesAffiches(int32_t genreListe) {
  uint8_t categorie = 0, genre = 0;
  const bool filtre = DonnerCategorieDeGenreListe(genreListe, categorie, genre);
  TTableDomaine& table = TableSMSType();
  TTableDomaine::TPosition position(table);
  return table.Numeros(CLE_AFF_STY_CATEGORIE_LIBELLE, [&] {
    const TArticleSMSType& s = SMSTypeCourant();
    // The guardians kind counts only for `CST_Responsables`. For teachers and staff the 1 given by
    // `DonnerCategorieDeGenreListe` is ignored, so their types are listed whatever kind they
    // store.
    return !filtre || (s.Categorie == categorie && (categorie != CST_Responsables || s.GenreResponsables == genre));
  });
}

std::string DonnerTitreListeSMSTypes(size_t nombre) {
  return " " + TraduireCleOuDefaut("EcnAffSMSTypeEditionDesSMSType", "Edition des SMS types") + " (" +
         std::to_string(nombre) + ")";
}

// For a kind that fixes no recipients both outputs are left untouched, so a caller must initialise
// them or test the result.
bool DonnerCategorieDeGenreListe(int32_t genreListe, uint8_t& categorie, uint8_t& genreResponsables) {
  switch (genreListe) {
    case GLS_Eleves: categorie = CST_Responsables, genreResponsables = 0; return true;
    case GLS_Professeurs: categorie = CST_Professeurs, genreResponsables = 1; return true;
    case GLS_Responsables: categorie = CST_Responsables, genreResponsables = 1; return true;
    case GLS_Personnels: categorie = CST_Personnels, genreResponsables = 1; return true;
    default: return false;
  }
}

bool DonnerCategorieDeLigneChoix(int32_t ligne, uint8_t& categorie, uint8_t& genreResponsables) {
  if (ligne < 1 || ligne > 4) return false;
  // Row 1 gives guardians kind 0 and row 2 kind 1, both in `CST_Responsables`; row 3 gives
  // category 2 and row 4 category 3, both with kind 1.
  categorie = ligne <= 2 ? uint8_t{CST_Responsables} : uint8_t(ligne - 1);
  genreResponsables = ligne <= 2 ? uint8_t(ligne - 1) : uint8_t{1};
  return true;
}

std::vector<std::string> DonnerLignesChoixCategorieSMSType() {
  std::vector<std::string> lignes;
  for (int32_t ligne = 1; ligne <= 4; ++ligne) {
    uint8_t categorie = 0, genre = 0;
    DonnerCategorieDeLigneChoix(ligne, categorie, genre);
    lignes.push_back(DonnerLibelleCategorieSMSType(categorie, genre));
  }
  return lignes;
}

std::vector<TRubriqueMenuSMS> DonnerMenuRubriquesSMSType(uint8_t categorie, uint8_t genreResponsables) {
  std::vector<TRubriqueMenuSMS> menu;
  // Category 0, no category chosen yet, gets the same name field as the guardians of students. A
  // category outside the four branches gets only the date and the establishment.
  if (categorie == 0 || (categorie == CST_Responsables && genreResponsables == 0))
    menu.push_back({RS_PrenomEleve, TraduireCleOuDefaut("EcnAffSMSTypeComboPrenomEleve", "Pr\xE9nom de l'\xE9l\xE8ve")});
  else if (categorie == CST_Responsables)
    menu.push_back({RS_NomResponsable, TraduireCleOuDefaut("EcnAffSMSTypeComboNomResponsable", "Nom du responsable")});
  else if (categorie == CST_Professeurs)
    menu.push_back({RS_NomProfesseur, TraduireCleOuDefaut("EcnAffSMSTypeComboNomProfesseur", "Nom du professeur")});
  else if (categorie == CST_Personnels)
    menu.push_back({RS_NomPersonne, TraduireCleOuDefaut("EcnAffSMSTypeComboNomPersonnel", "Nom de la personne")});
  menu.push_back({RS_Date, TraduireCleOuDefaut("EcnAffSMSTypeComboDate", "Date")});
  menu.push_back(
      {RS_NomEtablissement, TraduireCleOuDefaut("EcnAffSMSTypeComboNomEtablissement", "Nom de l'\xE9tablissement")});
  return menu;
}

bool SauverTexteSMSType(uint32_t numero, std::string_view texte) {
  const std::string_view coupe = texte.substr(0, 160);
  return TableSMSType().SurReference(numero, [&] {
    // The comparison uses the cut text, so a longer text whose first 160 characters are already
    // stored causes no write.
    return SMSTypeCourant().Texte.Lire() != coupe && ModifierTexteSMSType(coupe);
  });
}

KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_AFF_SMS_TYPE, TableSMSType)

bool AppliquerCategorieSMSType(uint32_t& numero, std::string_view libelleNouveau, uint8_t categorie,
                               uint8_t genreResponsables) {
  if (numero == 0) {
    if (!CreerSMSType(libelleNouveau, categorie, genreResponsables, "")) return false;
    // Relies on the creation leaving the new type as the current record.
    numero = TableSMSType().NumeroCourant();
    return true;
  }
  return TableSMSType().SurReference(numero, [&] {
    // Copied before any change, so the guardians kind is compared with the value held before the
    // category was written. A value that is already right is not written again.
    const TArticleSMSType s = SMSTypeCourant();
    if (s.Categorie != categorie && !ModifierCategorieSMSType(categorie)) return false;
    return s.GenreResponsables == genreResponsables || ModifierGenreResponsablesSMSType(genreResponsables);
  });
}

std::string DonnerMessageLibelleSMSTypeDejaPris() {
  return TraduireCleOuDefaut("EcnAffModeleCourrierDejaDansListe", "Ce libell\xE9 est d\xE9j\xE0 dans la liste.");
}

}  // namespace korvale
