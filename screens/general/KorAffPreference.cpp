#include "screens/general/KorAffPreference.h"

#include <charconv>
#include <cstddef>

#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorColon.h"

namespace korvale {

namespace {

// The boxes of the preferences bound to a byte of the base parameters.
#define KORVALE_OCTET_PREF(champ) offsetof(TParametresBase, champ)
const TCasePreference KorAffPreferenceCases[] = {
    {"CheckBoxNomFichierDOS", KORVALE_OCTET_PREF(NomFichierDOS), false, 0x8006000a},
    {"CBCompresserFichierDeNotes", KORVALE_OCTET_PREF(CompresserFichierDeNotes), false, 0x80060010},
    {"CheckBoxImpAvecAlarmeSurNbPages", KORVALE_OCTET_PREF(AlarmeNbPagesImpression), false, 0},
    {"CheckBoxAfficherMoyenneGenerale", KORVALE_OCTET_PREF(AfficherMoyenneGenerale), true, 0x80060003},
    {"CheckBoxImprimerMoyenneGenerale", KORVALE_OCTET_PREF(ImprimerMoyenneGenerale), true, 0x80060004},
    {"CheckBoxENT", KORVALE_OCTET_PREF(AvecENT), false, 0x80060014},
    {"CBActivationGestionEntreprise", KORVALE_OCTET_PREF(GestionEntreprise), false, 0x8006000f},
};
#undef KORVALE_OCTET_PREF

// The ENT login column of each list and the list kinds that carry it.
struct TColonneENT {
  const char* Colonne;
  uint8_t Genres[2];
  void (*Actualiser)();
};
const TColonneENT KorAffPreferenceColonnesENT[] = {
    {"ColEleveLoginENT", {8, 9}, [] { AppelerCrochetEcran(CrochetsEcrans().ActualiserColonnesListeEleves); }},
    {"ColProfLoginENT", {2, 3}, [] { AppelerCrochetEcran(CrochetsEcrans().ActualiserColonnesListeProfesseurs); }},
    {"ColResponsableLoginENT", {14, 15},
     [] { AppelerCrochetEcran(CrochetsPreference().ActualiserColonnesListeResponsables); }},
};

uint8_t& KorAffPreferenceOctet(const TCasePreference& c) {
  return reinterpret_cast<uint8_t*>(&ParametresBase())[c.Champ];
}

}  // namespace

TReglagesPreferences& ReglagesPreferences() {
  static TReglagesPreferences reglages;
  return reglages;
}

void ReinitialiserReglagesPreferences() {
  TReglagesPreferences& r = ReglagesPreferences();
  const bool zelmark = r.MasquerZelmark;
  r = TReglagesPreferences{};
  r.MasquerZelmark = zelmark;
}

int32_t IntervalleSauvegarde(int32_t item) {
  if (item < 0 || item >= kNombreDelaisSauvegarde) item = TReglagesPreferences{}.DelaiSauvegarde;
  return (item + 1) * 300000;
}

std::span<const TCasePreference> ReglagesCasesPreference() { return KorAffPreferenceCases; }

const TCasePreference* CasePreference(std::string_view controle) {
  for (const TCasePreference& c : KorAffPreferenceCases)
    if (controle == c.Controle) return &c;
  return nullptr;
}

bool EtatCasePreference(const TCasePreference& c) { return (KorAffPreferenceOctet(c) != 0) != c.Inverse; }

bool EcrireCasePreference(const TCasePreference& c, bool coche) {
  const uint8_t valeur = (coche != c.Inverse) ? 1 : 0;
  if (c.Code) return ModifierParametreOctet(c.Code, valeur) == TResultatModification::Modifie;
  uint8_t& octet = KorAffPreferenceOctet(c);
  if (octet == valeur) return false;
  octet = valeur;
  return true;
}

TOptionsNotanet OptionsNotanetDeOctet(uint8_t octet) {
  TOptionsNotanet o;
  o.Option1 = octet == 1 || octet == 2;
  o.Option2 = octet == 2;
  o.Option2Active = o.Option1;
  return o;
}

uint8_t OctetNotanetApres(int32_t tag, bool coche, TOptionsNotanet& options) {
  if (tag == 1) {
    options.Option1 = coche;
    options.Option2Active = coche;
    if (!coche) options.Option2 = false;
    return coche ? 1 : 0;
  }
  options.Option2 = coche;
  return coche ? 2 : 1;
}

TCrochetsPreference& CrochetsPreference() {
  static TCrochetsPreference crochets;
  return crochets;
}

void AppliquerGestionENTColonnes(bool avecENT) {
  if (!ColonnesListes) return;
  const TCrochetsPreference& c = CrochetsPreference();
  for (int32_t liste = 0; liste < 3; ++liste) {
    if (!c.ListeConstruite || !c.ListeConstruite(liste)) continue;
    const TColonneENT& e = KorAffPreferenceColonnesENT[liste];
    for (uint8_t genre : e.Genres)
      DefinirDrapeauxColonne(genre, e.Colonne, avecENT, ColonneAffichable | ColonneAffichee);
    e.Actualiser();
  }
}

TLectureSeuil LireSeuilAlarme(std::string_view texte) {
  int32_t valeur = 0;
  const char* fin = texte.data() + texte.size();
  auto [p, ec] = std::from_chars(texte.data(), fin, valeur);
  if (texte.empty() || ec != std::errc{} || p != fin) return {std::nullopt, "La saisie d'une valeur autre qu'enti\xE8re est impossible."};
  if (valeur == 0) return {std::nullopt, "La saisie d'une valeur nulle est impossible."};
  return {valeur, {}};
}

}  // namespace korvale
