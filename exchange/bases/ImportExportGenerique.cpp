/*
 * Reads records column by column into an importer's fields and turns what goes wrong with a record
 * into lines of one final report. Column names lead to fields through TCorrespondanceImport, which
 * holds plain pointers to fields owned by a TImport or by a set. The fields are the shared state:
 * they hold one record at a time, so TImport::Importer resets them, lets the source fill them,
 * empties incomplete sets, then calls ImporterLigne. Importer does not run VerifierCorrespondance,
 * so a caller that wants the mapping checked does so beforehand. The decimal separator settings
 * are shared by the whole process.
 */
#include "exchange/bases/ImportExportGenerique.h"

#include <algorithm>

#include "foundation/system/Proprietes.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/FormatTexte.h"

namespace korvale {

namespace {

bool MemeNom(const std::string& a, const std::string& b) { return ComparerTextesSansCasse(a, b) == 0; }

// The number format of the text imports: the global one, or a locale's separator.
struct TFormatNombresImport {
  bool Global = false;
  // A copy, used while Global is false; a later change of the regional settings does not reach it
  // until DefinirFormatNombres runs again.
  char Separateur = ',';
};

TFormatNombresImport& FormatNombres() {
  static TFormatNombresImport format{false, ReglagesRegionaux().SeparateurDecimal};
  return format;
}

// Answers at least one part and keeps empty ones: "A.B" gives "A" and "B", "A." gives "A" and "",
// an empty name gives one empty part.
std::vector<std::string> Decouper(const std::string& nom) {
  std::vector<std::string> parties;
  size_t debut = 0;
  for (;;) {
    const size_t point = nom.find('.', debut);
    parties.push_back(nom.substr(debut, point == std::string::npos ? std::string::npos : point - debut));
    if (point == std::string::npos) break;
    debut = point + 1;
  }
  return parties;
}

}  // namespace

// --- Fields ---

TChampImportExport::TChampImportExport(std::string nom, bool obligatoire, std::string titreColonne,
                                       std::string libelle)
    : Nom(std::move(nom)), Obligatoire(obligatoire), TitreColonne(std::move(titreColonne)), Libelle(std::move(libelle)) {
  if (TitreColonne.empty()) TitreColonne = Libelle;
}

// A plain field adds to the count but writes no report line; the enclosing set or
// VerifierCorrespondance words the message.
bool TChampImportExport::EstSpecifie(const TCorrespondanceImport& correspondance, int32_t* nbNonSpecifies,
                                     std::vector<std::string>*) const {
  if (correspondance.EstAssocie(this)) return true;
  if (nbNonSpecifies != nullptr) ++*nbNonSpecifies;
  return false;
}

void TChampImportExport::DonnerChemin(std::vector<std::string>& liste) const {
  // Going from the field outwards and inserting in front puts the outermost caption first: field
  // path "C" in a set with path "A" and shown label "B" gives A, B, C.
  liste.insert(liste.begin(), Chemin.begin(), Chemin.end());
  if (Ensemble != nullptr) Ensemble->DonnerChemin(liste);
}

// Inside a set, a mandatory field is missing once the set is in use, that is, when at least one of
// its direct fields is mapped; an untouched set asks for nothing.
bool TChampImportExport::EstObligatoireManquant(const TCorrespondanceImport& correspondance) const {
  if (!Obligatoire || EstSpecifie(correspondance)) return false;
  return Ensemble == nullptr || Ensemble->UnSousChampSpecifie(correspondance);
}

// The dotted form is the one TrouverChamp resolves, so a mapping saved by Enregistrer can be
// loaded again.
std::string TChampImportExport::DonnerNomComplet() const {
  return Ensemble != nullptr ? Ensemble->DonnerNomComplet() + "." + Nom : Nom;
}

bool TChampImportExport::VerifierEnsemble(std::string* message) const {
  return Ensemble == nullptr || Ensemble->VerifierComplet(message);
}

// One optional set anywhere above the field makes the answer false, even when the field itself is
// mandatory.
bool TChampImportExport::EstObligatoireEnChaine() const {
  return Obligatoire && (Ensemble == nullptr || Ensemble->EstObligatoireEnChaine());
}

void TChampImportExport::DefinirFormatNombres(bool utiliserFormatGlobal, int32_t) {
  // The process's regional settings stand for the operating system's locale settings.
  FormatNombres().Global = utiliserFormatGlobal;
  FormatNombres().Separateur = ReglagesRegionaux().SeparateurDecimal;
}

char TChampImportExport::SeparateurDecimalImport() {
  // With the global format the regional settings are read at each call, so a change there shows at
  // once.
  return FormatNombres().Global ? ReglagesRegionaux().SeparateurDecimal : FormatNombres().Separateur;
}

// --- Sets ---

TChampImportExportComposite::TChampImportExportComposite(std::string nom,
                                                         std::vector<std::unique_ptr<TChampImportExport>> sousChamps,
                                                         bool obligatoire)
    : TChampImportExport(std::move(nom), obligatoire, "", ""), sousChamps_(std::move(sousChamps)) {
  TitreColonne.clear();
  // The fields keep a plain pointer back to the set. It stays valid because the set owns them and
  // can be neither copied nor moved.
  for (auto& champ : sousChamps_) champ->Ensemble = this;
}

bool TChampImportExportComposite::EstSpecifie(const TCorrespondanceImport& correspondance, int32_t* nbNonSpecifies,
                                              std::vector<std::string>* rapport) const {
  // A set mapped as a whole, or one without fields, needs nothing more. Otherwise its mandatory
  // fields decide, so a set of optional fields counts as specified even when none is mapped.
  if (correspondance.EstAssocie(this) || sousChamps_.empty()) return true;
  bool specifie = true;
  for (const auto& champ : sousChamps_) {
    // The loop goes on after a missing field so that the count and the report cover them all. For
    // a nested set the call recurses, and its lines come before the line added here.
    if (!champ->Obligatoire || champ->EstSpecifie(correspondance, nbNonSpecifies, rapport)) continue;
    specifie = false;
    if (rapport != nullptr)
      rapport->push_back(FormaterTexte(
          "L'utilisation de l'ensemble de champs \"%s\" exige de sp\xE9" "cifier le champ obligatoire \"%s\".",
          {Libelle, champ->Libelle}));
  }
  return specifie;
}

void TChampImportExportComposite::DonnerChemin(std::vector<std::string>& liste) const {
  if (AfficherLibelle) liste.insert(liste.begin(), Libelle);
  liste.insert(liste.begin(), Chemin.begin(), Chemin.end());
  if (Ensemble != nullptr) Ensemble->DonnerChemin(liste);
}

// Goes down one level per part. A plain field makes the cast give null, so any part after it ends
// the search with nullptr; an empty list of parts also gives nullptr.
TChampImportExport* TChampImportExportComposite::TrouverSousChamp(const std::vector<std::string>& parties) const {
  const TChampImportExportComposite* ensemble = this;
  TChampImportExport* trouve = nullptr;
  for (const auto& partie : parties) {
    if (ensemble == nullptr) return nullptr;
    trouve = nullptr;
    for (const auto& champ : ensemble->sousChamps_)
      if (MemeNom(champ->Nom, partie)) {
        trouve = champ.get();
        break;
      }
    if (trouve == nullptr) return nullptr;
    ensemble = dynamic_cast<const TChampImportExportComposite*>(trouve);
  }
  return trouve;
}

bool TChampImportExportComposite::UnSousChampSpecifie(const TCorrespondanceImport& correspondance) const {
  return std::any_of(sousChamps_.begin(), sousChamps_.end(),
                     [&](const auto& champ) { return correspondance.EstAssocie(champ.get()); });
}

void TChampImportExportComposite::ViderSousChamps() {
  for (auto& champ : sousChamps_) {
    // Vider does nothing on a set, so nested sets have to be emptied through this recursion.
    if (auto* ensemble = dynamic_cast<TChampImportExportComposite*>(champ.get()))
      ensemble->ViderSousChamps();
    else
      champ->Vider();
  }
}

// Empty means what EstVide says, so a mandatory field left at its default can make the set
// incomplete. A nested set answers false to EstVide and is not counted here; ViderSiIncomplet
// checks it separately. The message is written only when the answer is false.
bool TChampImportExportComposite::VerifierComplet(std::string* message) const {
  std::vector<const TChampImportExport*> vides;
  for (const auto& champ : sousChamps_) {
    if (!champ->Obligatoire || !champ->EstVide()) continue;
    // Without a message to fill, the first empty field settles the answer.
    if (message == nullptr) return false;
    vides.push_back(champ.get());
  }
  if (vides.empty()) return true;
  if (vides.size() == 1) {
    *message = FormaterTexte(
        "L'ensemble de champs \"%s\" ne sera pas import\xE9 car le champ obligatoire \"%s\" est vide.",
        {Libelle, vides.front()->Libelle});
  } else {
    std::string liste;
    for (const auto* champ : vides) liste += (liste.empty() ? "\"" : ", \"") + champ->Libelle + "\"";
    *message = FormaterTexte(
        "L'ensemble de champs \"%s\" ne sera pas import\xE9 car les champs obligatoires %s sont vides.",
        {Libelle, liste});
  }
  return false;
}

void TChampImportExportComposite::ViderSiIncomplet() {
  // An incomplete set loses all its values, nested sets included. When it is complete, its nested
  // sets are judged one by one, and an incomplete one is emptied without touching the outer set.
  if (!VerifierComplet(nullptr)) {
    ViderSousChamps();
    return;
  }
  for (auto& champ : sousChamps_)
    if (auto* ensemble = dynamic_cast<TChampImportExportComposite*>(champ.get())) ensemble->ViderSiIncomplet();
}

// --- Finding fields ---

TChampImportExport* TOutilManipulationChamps::TrouverChamp(const TListeChamps& champs, const std::string& nom) {
  if (nom.find('.') == std::string::npos) {
    for (const auto& champ : champs)
      if (MemeNom(champ->Nom, nom)) return champ.get();
    return nullptr;
  }
  // The parts hold no dot, so the lookup of the first one in TrouverChampParParties takes the
  // plain branch above and the mutual recursion stops there.
  return TrouverChampParParties(champs, Decouper(nom));
}

TChampImportExport* TOutilManipulationChamps::TrouverChampParParties(const TListeChamps& champs,
                                                                    const std::vector<std::string>& parties) {
  if (parties.empty()) return nullptr;
  TChampImportExport* premier = TrouverChamp(champs, parties.front());
  if (premier == nullptr || parties.size() == 1) return premier;
  auto* ensemble = dynamic_cast<TChampImportExportComposite*>(premier);
  // Raised only when parts remain after a plain first field; an unknown first part gives nullptr
  // instead.
  if (ensemble == nullptr)
    throw EExceptionImportExport(FormaterTexte("Le champ %s n'est pas un ensemble de champs", {premier->Nom}));
  return ensemble->TrouverSousChamp(std::vector<std::string>(parties.begin() + 1, parties.end()));
}

// --- Correspondence ---

std::pair<size_t, bool> TCorrespondanceImport::Trouver(const std::string& nom) const {
  // The binary search relies on colonnes_ being sorted with this same comparison. When the name is
  // absent, the index is the place where inserting it keeps the order.
  auto it = std::lower_bound(colonnes_.begin(), colonnes_.end(), nom, [](const TColonne& c, const std::string& n) {
    return ComparerTextesSansCasse(c.Nom, n) < 0;
  });
  const size_t i = static_cast<size_t>(it - colonnes_.begin());
  return {i, it != colonnes_.end() && MemeNom(it->Nom, nom)};
}

TChampImportExport* TCorrespondanceImport::ChampDe(const std::string& nomColonne) const {
  auto [i, trouve] = Trouver(nomColonne);
  return trouve ? colonnes_[i].Champ : nullptr;
}

// EstAssocie reads an empty answer as "not mapped", so a mapped column needs a non-empty name.
std::string TCorrespondanceImport::NomColonneDe(const TChampImportExport* champ) const {
  if (champ == nullptr) return {};
  for (const auto& colonne : colonnes_)
    if (colonne.Champ == champ) return colonne.Nom;
  return {};
}

void TCorrespondanceImport::Associer(const std::string& nomColonne, TChampImportExport* champ) {
  // The former column stays in the list without a field, and ImporterValeur then answers false for
  // it. Names and order do not change here, so the search below remains valid. A null field simply
  // detaches the named column.
  if (champ != nullptr)
    for (auto& colonne : colonnes_)
      if (colonne.Champ == champ) colonne.Champ = nullptr;
  auto [i, trouve] = Trouver(nomColonne);
  if (trouve)
    colonnes_[i].Champ = champ;
  else
    colonnes_.insert(colonnes_.begin() + static_cast<std::ptrdiff_t>(i), TColonne{nomColonne, champ});
}

bool TCorrespondanceImport::ImporterValeur(const std::string& nomColonne, const std::string& valeur) {
  TChampImportExport* champ = ChampDe(nomColonne);
  if (champ == nullptr) return false;
  try {
    champ->Importer(valeur, ModeCorrection);
  } catch (const Exception& e) {
    // Any Exception becomes an EExceptionImportExport, the type the run catches per record; a
    // conversion error let through as it is would stop the whole import.
    throw EExceptionImportExport(FormaterTexte("Champ %s import\xE9 incorrect : %s", {nomColonne, e.Message()}));
  }
  return true;
}

void TCorrespondanceImport::VerifierEnsembles(std::vector<std::string>& rapport, int32_t& nbErreurs) const {
  for (const auto& colonne : colonnes_) {
    if (colonne.Champ == nullptr || colonne.Champ->Ensemble == nullptr) continue;
    // The details go to a local list first so that the line naming the field and its set can
    // precede them.
    std::vector<std::string> lignes;
    if (colonne.Champ->Ensemble->EstSpecifie(*this, &nbErreurs, &lignes)) continue;
    rapport.push_back(FormaterTexte("Le champ sp\xE9" "cifi\xE9 \"%s\" fait partie d'un ensemble de champs nomm\xE9 \"%s\".",
                                    {colonne.Champ->Libelle, colonne.Champ->Ensemble->Libelle}));
    rapport.insert(rapport.end(), lignes.begin(), lignes.end());
  }
}

void TCorrespondanceImport::Enregistrer(TProprietes& proprietes) const {
  proprietes.Vider();
  for (const auto& colonne : colonnes_)
    if (colonne.Champ != nullptr)
      proprietes.Ajouter(colonne.Nom, CreerValeurPropChaine(colonne.Champ->DonnerNomComplet()));
}

// --- Importer ---

void TImport::VerifierCorrespondance(const TCorrespondanceImport& correspondance) {
  int32_t nbErreurs = 0;
  std::vector<std::string> rapport;
  for (const auto& champ : champs_) {
    if (!champ->Obligatoire) continue;
    std::vector<std::string> lignes;
    // No counter is passed, so a mandatory set counts as one error however many of its fields are
    // missing; the sets reached through mapped columns add theirs in VerifierEnsembles.
    if (champ->EstSpecifie(correspondance, nullptr, &lignes)) continue;
    ++nbErreurs;
    rapport.push_back(FormaterTexte("Le champ obligatoire \"%s\" n'est pas sp\xE9" "cifi\xE9", {champ->Libelle}));
    rapport.insert(rapport.end(), lignes.begin(), lignes.end());
  }
  correspondance.VerifierEnsembles(rapport, nbErreurs);
  if (nbErreurs > 0)
    throw ERapportErreurCorrespondance("Les contraintes sur les champs ne sont pas respect\xE9" "es :", rapport,
                                       nbErreurs);
}

TChampImportExport* TImport::TrouverChamp(const std::string& nom) const {
  return TOutilManipulationChamps::TrouverChamp(champs_, nom);
}

void TImport::ChargerCorrespondance(std::unique_ptr<TCorrespondanceImport>& correspondance,
                                    const TProprietes* proprietes) const {
  // The new object starts with ModeCorrection 1, so a caller wanting mode 0 sets it after loading.
  // Without properties the mapping stays empty.
  correspondance = std::make_unique<TCorrespondanceImport>();
  if (proprietes == nullptr) return;
  for (int32_t i = 0; i < proprietes->DonnerNombre(); ++i) {
    std::string nom;
    TypeValeurProp valeur;
    proprietes->DonnerPropriete(i, nom, valeur);
    // Values that are not strings and names that find no field are skipped, so an outdated saved
    // mapping loads partially instead of failing.
    if (valeur.Genre != tvString) continue;
    TChampImportExport* champ = nullptr;
    try {
      champ = TrouverChamp(valeur.Chaine);
    } catch (const EExceptionImportExport&) {
      champ = nullptr;  // a saved name that no longer follows the sets
    }
    if (champ != nullptr) correspondance->Associer(nom, champ);
  }
}

void TImport::AjouterChamp(std::unique_ptr<TChampImportExport> champ) { champs_.push_back(std::move(champ)); }

std::unique_ptr<TChampImportExport> TImport::ExtraireChamp(const std::string& nom) {
  for (auto it = champs_.begin(); it != champs_.end(); ++it)
    if (MemeNom((*it)->Nom, nom)) {
      // Ownership moves out before the erase, which would otherwise destroy the field. The search
      // covers top-level fields, and a correspondence that refers to the field keeps its pointer,
      // so the caller must keep the field alive meanwhile.
      std::unique_ptr<TChampImportExport> champ = std::move(*it);
      champs_.erase(it);
      return champ;
    }
  return nullptr;
}

void TImport::ViderChamps() {
  for (auto& champ : champs_) {
    if (auto* ensemble = dynamic_cast<TChampImportExportComposite*>(champ.get()))
      ensemble->ViderSousChamps();
    else
      champ->Vider();
  }
}

void TImport::ViderEnsemblesIncomplets() {
  for (auto& champ : champs_)
    if (auto* ensemble = dynamic_cast<TChampImportExportComposite*>(champ.get())) ensemble->ViderSiIncomplet();
}

int32_t TImport::Importer(TSourceImport& source, TCorrespondanceImport& correspondance) {
  // ApresImport closes the run on every way out, after the report too.
  struct TFin {
    TImport& import;
    // Destructors are noexcept by default; without noexcept(false), an error from ApresImport
    // would end the program even on a normal exit.
    ~TFin() noexcept(false) {
      // A second exception leaving a destructor during unwinding also ends the program, so an
      // ApresImport failure is dropped there and the first error goes on.
      if (std::uncaught_exceptions() > 0) {
        try {
          import.ApresImport();
        } catch (...) {
        }
      } else {
        import.ApresImport();
      }
    }
  };
  AvantImport();
  // Built after AvantImport: if that call raises, ApresImport does not run, whereas a failure in
  // Initialiser still triggers it.
  TFin fin{*this};
  source.Initialiser();
  int32_t n = 0;
  std::vector<std::string> erreurs;
  while (source.ResteDesDonnees()) {
    try {
      // The reset comes before reading, so a column the record does not supply leaves the default
      // rather than the previous record's value.
      ViderChamps();
      // A source that raises here must already have moved past the record, or the loop would meet
      // the same one again without end.
      source.LireEnregistrement(correspondance);
      ViderEnsemblesIncomplets();
      // The rank counts accepted records: if the second of three is rejected, the third gets rank
      // 1 and the run counts 2. An exception of another type leaves the loop at once and the
      // gathered errors are not reported.
      ImporterLigne(n, correspondance);
      ++n;
    } catch (const EExceptionImportExport& e) {
      const int32_t ligne = source.DonnerLigneEnregistrement();
      erreurs.push_back(ligne > 0 ? FormaterTexte("Ligne %d : %s", {ligne, e.Message()}) : e.Message());
    }
  }
  try {
    // Runs even when records were rejected; its own error joins the report without a line number.
    TerminerImport(correspondance);
  } catch (const EExceptionImportExport& e) {
    erreurs.push_back(e.Message());
  }
  // With any error the count is not returned, though the accepted records have already gone
  // through ImporterLigne.
  if (!erreurs.empty())
    throw ERapportErreurImportExport("Certaines donn\xE9" "es n'ont pas pu \xEAtre import\xE9" "es", erreurs);
  return n;
}

}  // namespace korvale
