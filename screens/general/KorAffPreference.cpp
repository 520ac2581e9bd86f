/*
 * Turns the preferences screen's boxes, typed numbers and session facts into stored values,
 * visibility and heights, and holds the run-time settings. One table drives the boxes bound to the
 * base parameters: a box is found by its control name, shown from its byte, and written through
 * the setter or straight into the byte. A box's effect runs only after a write that changed the
 * byte, because the averages and ENT effects read the new value back from the parameters. The ENT
 * effect goes on to the login columns of the lists already built.
 */
#include "screens/general/KorAffPreference.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

#include "domain/grades/KorBulletin.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "screens/general/HoteEcrans.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "netbase/files/MonoFichier.h"
#include "screens/general/KorColon.h"
#include "screens/general/KorMenus.h"
#include "screens/general/OngletsAffichage.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {

// Every report card shows the general average as the base parameter now says.
void KorAffPreferenceMoyenneBulletins() { DefinirAffichageMoyenneGenerale(ParametresBase().AfficherMoyenneGenerale != 0); }
void KorAffPreferenceENT() { AppliquerGestionENTColonnes(ParametresBase().AvecENT != 0); }
// The company record's menus come or go; its display tab (8) gives way to the first one.
void KorAffPreferenceEntreprise() {
  ActualiserMenus();
  if (OngletCourant == 8) ActiverOnglet(1, 0, false);
}

// The boxes of the preferences bound to a byte of the base parameters.
#define KORVALE_OCTET_PREF(champ) offsetof(TParametresBase, champ)
// A field listed here must be one byte wide, since it is read and written as a uint8_t at its
// offset. Lookups return pointers into this table, which lasts as long as the program.
const TCasePreference KorAffPreferenceCases[] = {
    {"CheckBoxNomFichierDOS", KORVALE_OCTET_PREF(NomFichierDOS), false, 0x8006000a, nullptr},
    {"CBCompresserFichierDeNotes", KORVALE_OCTET_PREF(CompresserFichierDeNotes), false, 0x80060010, nullptr},
    {"CheckBoxImpAvecAlarmeSurNbPages", KORVALE_OCTET_PREF(AlarmeNbPagesImpression), false, 0, nullptr},
    {"CheckBoxAfficherMoyenneGenerale", KORVALE_OCTET_PREF(AfficherMoyenneGenerale), true, 0x80060003,
     KorAffPreferenceMoyenneBulletins},
    {"CheckBoxImprimerMoyenneGenerale", KORVALE_OCTET_PREF(ImprimerMoyenneGenerale), true, 0x80060004, nullptr},
    {"CheckBoxENT", KORVALE_OCTET_PREF(AvecENT), false, 0x80060014, KorAffPreferenceENT},
    {"CBActivationGestionEntreprise", KORVALE_OCTET_PREF(GestionEntreprise), false, 0x8006000f, KorAffPreferenceEntreprise},
};
#undef KORVALE_OCTET_PREF

// The ENT login column of each list and the list kinds that carry it.
struct TColonneENT {
  const char* Colonne;
  uint8_t Genres[2];
  void (*Actualiser)();
};
// The order is the list number used by ListeConstruite and by the loop of
// AppliquerGestionENTColonnes: 0 students, 1 teachers, 2 guardians.
const TColonneENT KorAffPreferenceColonnesENT[] = {
    {"ColEleveLoginENT", {8, 9}, [] { AppelerCrochetEcran(CrochetsEcrans().ActualiserColonnesListeEleves); }},
    {"ColProfLoginENT", {2, 3}, [] { AppelerCrochetEcran(CrochetsEcrans().ActualiserColonnesListeProfesseurs); }},
    {"ColResponsableLoginENT", {14, 15},
     [] { AppelerCrochetEcran(CrochetsPreference().ActualiserColonnesListeResponsables); }},
};

// Gives the live byte of the parameters, not a copy, so assigning to the result stores the
// preference.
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
  // Assigning a fresh structure resets every field, so the one that must survive is set aside and
  // put back.
  const bool zelmark = r.MasquerZelmark;
  r = TReglagesPreferences{};
  r.MasquerZelmark = zelmark;
}

int32_t IntervalleSauvegarde(int32_t item) {
  // The fallback is the default of a fresh structure, not the delay now chosen: item -1 becomes 2
  // and gives 900,000 ms, while item 11 gives 3,600,000.
  if (item < 0 || item >= kNombreDelaisSauvegarde) item = TReglagesPreferences{}.DelaiSauvegarde;
  return (item + 1) * 300000;
}

std::span<const TCasePreference> ReglagesCasesPreference() { return KorAffPreferenceCases; }

const TCasePreference* CasePreference(std::string_view controle) {
  for (const TCasePreference& c : KorAffPreferenceCases)
    if (controle == c.Controle) return &c;
  return nullptr;
}

// Any non-zero byte counts as set, and Inverse flips the result: a 0 byte shows an inverse box
// ticked.
bool EtatCasePreference(const TCasePreference& c) { return (KorAffPreferenceOctet(c) != 0) != c.Inverse; }

bool EcrireCasePreference(const TCasePreference& c, bool coche) {
  // Mirror of EtatCasePreference: ticking an inverse box stores 0.
  const uint8_t valeur = (coche != c.Inverse) ? 1 : 0;
  bool change = false;
  if (c.Code) {
    // Any answer other than Modifie counts as no change, so the effect does not run.
    change = ModifierParametreOctet(c.Code, valeur) == TResultatModification::Modifie;
  } else {
    uint8_t& octet = KorAffPreferenceOctet(c);
    // Compared before the store, and by value: a byte holding 2 that becomes 1 counts as changed
    // although the box looks the same.
    change = octet != valeur;
    octet = valeur;
  }
  if (change && c.Effet) c.Effet();
  return change;
}

TFaitsVisibilitePreferences FaitsVisibilitePreferences() {
  TFaitsVisibilitePreferences f;
  f.DroitCorrecteur = AvecDroitCorrecteurOrthographique();
  f.AvecFicheProfesseur = AvecFicheProfesseur();
  f.ModeProfesseur = EstModeProfesseur();
  f.BaseRestreinte = EstBaseRestreinteProfesseur();
  f.SansRestriction = EstProfesseurConnecteSansRestriction();
  // The record is tested first, so the profile is queried only when a teacher record is connected.
  f.VoitAutresProfesseurs = AvecFicheProfesseur() && ProfesseurVoitDonneesAutresProfesseurs(DonnerProfesseurConnecte(), false) != 0;
  f.DroitCourrierEtSMS = AvecDroitCourrierEtSMS();
  return f;
}

TVisibilitePreferences VisibilitePreferences(const TFaitsVisibilitePreferences& f) {
  TVisibilitePreferences v;
  v.Correcteur = f.DroitCorrecteur;
  // The restricted base matters only in teacher mode without a record; a connected record is
  // enough by itself.
  const bool professeur = f.AvecFicheProfesseur || (f.ModeProfesseur && !f.BaseRestreinte);
  v.Masquage = professeur && (f.SansRestriction || f.VoitAutresProfesseurs);
  v.Courrier = f.DroitCourrierEtSMS;
  v.General = true;  // the saving and teachers' files groups are always shown
  return v;
}

int32_t HauteurGroupePanneaux(std::span<const int32_t> panneauxVisibles) {
  // 20 is the frame: panels of 30 and 45 give 95, and no panel gives 20.
  int32_t h = 20;
  for (int32_t p : panneauxVisibles) h += p;
  return h;
}

int32_t HauteurOngletsPreference(std::span<const int32_t> contenusOnglets) {
  int32_t plusHaut = 0;
  for (int32_t c : contenusOnglets) plusHaut = std::max(plusHaut, c);
  // Contents of 100 and 240 give 240 + 8 + 30 = 278; with no tab the result is 38.
  return plusHaut + 2 * kBordPreferences + 30;
}

TOptionsNotanet OptionsNotanetDeOctet(uint8_t octet) {
  TOptionsNotanet o;
  // A byte above 2 reads like 0, with both boxes unticked and the second disabled.
  o.Option1 = octet == 1 || octet == 2;
  o.Option2 = octet == 2;
  o.Option2Active = o.Option1;
  return o;
}

uint8_t OctetNotanetApres(int32_t tag, bool coche, TOptionsNotanet& options) {
  // Ticking box 1 gives 1, never 2, because unticking it had already cleared box 2.
  if (tag == 1) {
    options.Option1 = coche;
    options.Option2Active = coche;
    if (!coche) options.Option2 = false;
    return coche ? 1 : 0;
  }
  // Every tag other than 1 is taken as box 2. Unticking it goes back to 1, not 0, since box 2 is
  // enabled only while box 1 is ticked.
  options.Option2 = coche;
  return coche ? 2 : 1;
}

void AppliquerGestionENTColonnes(bool avecENT) {
  if (!ColonnesListes) return;
  const TCrochetsPreference& c = CrochetsPreference();
  for (int32_t liste = 0; liste < 3; ++liste) {
    // Without the hook no list counts as built, so nothing is changed.
    if (!c.ListeConstruite || !c.ListeConstruite(liste)) continue;
    const TColonneENT& e = KorAffPreferenceColonnesENT[liste];
    // The flags are set for both list kinds before the refresh, so that the refresh runs on the
    // new settings.
    for (uint8_t genre : e.Genres)
      DefinirDrapeauxColonne(genre, e.Colonne, avecENT, ColonneAffichable | ColonneAffichee);
    e.Actualiser();
  }
}

TLectureSeuil LireSeuilAlarme(std::string_view texte) {
  int32_t valeur = 0;
  const char* fin = texte.data() + texte.size();
  auto [p, ec] = std::from_chars(texte.data(), fin, valeur);
  // The whole text must be consumed: "12a", a leading space or a plus sign is refused, and so is a
  // number too large for 32 bits, with the same message.
  if (texte.empty() || ec != std::errc{} || p != fin) return {std::nullopt, "La saisie d'une valeur autre qu'enti\xE8re est impossible."};
  // Tested on the parsed value, so "000" is refused as well.
  if (valeur == 0) return {std::nullopt, "La saisie d'une valeur nulle est impossible."};
  return {valeur, {}};
}

}  // namespace korvale
