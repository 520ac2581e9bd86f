/*
 * Drives a text import from source to saved base through one open stream shared by the preview and
 * the run. A source is set first and a format loaded or started; choosing an importer then loads
 * its saved mapping, reads the source's columns and simulates the import to fill the preview. That
 * simulation also counts the missing mandatory fields, and the real run is refused until the count
 * is zero. Each pass rewinds the stream and builds its own reader, because the previous pass
 * leaves the position elsewhere. Setting a source or loading a format refreshes nothing by itself:
 * the source must be read again, or an importer chosen, afterwards.
 */
#include "exchange/bases/windows/ImportTexte.h"

#include <algorithm>
#include <filesystem>

#include "exchange/bases/ConversionFormatImportExport.h"
#include "exchange/bases/ImportDonneesAutreBase.h"
#include "exchange/bases/ImportExportTxt.h"
#include "foundation/objects/Flux.h"
#include "foundation/system/ErreurStatut.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"

namespace korvale {

namespace {
void ImportTexteErreur(const std::string& texte) { AfficherMessage(true, texte, "", kmAlerte, bmOk); }

// Gives null both when the name is absent and when its value is not a nested property tree, so
// callers have a single case to test.
std::shared_ptr<TProprietes> ImportTexteSection(const TProprietes& format, const std::string& nom) {
  TypeValeurProp valeur;
  if (!format.Chercher(nom, valeur) || valeur.Genre != tvProprietes) return nullptr;
  return DonnerProprietesValeurProp(valeur);
}
}  // namespace

TImportTexte::TImportTexte() = default;
TImportTexte::~TImportTexte() = default;

bool TImportTexte::DefinirSourceFichier(const std::string& nomFichier) {
  if (!EstExtensionSourceImport(nomFichier)) {
    ImportTexteErreur(TraduireCleOuDefaut("EcnNewImportExtensionDuFichierIncorrecte",
                                          "L'extension du fichier doit \xEAtre .TXT ou .CSV"));
    return false;
  }
  // The error_code form makes a failed file system query answer false instead of throwing, so it
  // ends in the same message as a missing file.
  std::error_code erreur;
  if (!std::filesystem::is_regular_file(nomFichier, erreur)) {
    ImportTexteErreur(TraduireFormat("EcnImportFormatFichierNonExistant", "Le fichier %s n'existe pas", {nomFichier}));
    return false;
  }
  // Opened into a local first: if the constructor throws, the current stream and its name stay in
  // place. Other programs may read the file but not write to it while the stream is held.
  std::unique_ptr<TFlux> flux;
  try {
    flux = std::make_unique<TFluxFichier>(nomFichier, fmOpenRead | fmShareDenyWrite);
  } catch (const std::exception&) {
    ImportTexteErreur(
        TraduireFormat("EcnImportFormatOuvertureImpossible", "Impossible d'ouvrir le fichier %s", {nomFichier}));
    return false;
  }
  // The reader was built on the old stream's raw pointer, so it goes before the stream is
  // replaced.
  source_.reset();
  flux_ = std::move(flux);
  nomSource_ = nomFichier;
  return true;
}

bool TImportTexte::DefinirSourceTexte(const std::string& texte) {
  if (texte.empty()) {
    ImportTexteErreur(TraduireCleOuDefaut("EcnImportClipboardVide", "Le presse-papiers ne contient aucun texte"));
    return false;
  }
  source_.reset();
  flux_ = std::make_unique<TFluxMemoire>(texte);
  nomSource_.clear();
  return true;
}

bool TImportTexte::ChargerFormat(const std::string& nomFichier, bool silencieux) {
  std::string nom = nomFichier;
  const std::filesystem::path chemin(nomFichier);
  if (ComparerTextesSansCasse(chemin.extension().string(), ".FIM") == 0) {
    // The converted path stays empty when the conversion fails; the name given is then loaded as
    // it is, and the load below reports the outcome.
    TConversionFormatImportExport conversion(nomFichier, true);
    std::string converti;
    if (conversion.Convertir()) conversion.EnregistrerXML(converti);
    if (!converti.empty()) nom = converti;
  }
  nomFormat_ = nom;
  bool lu = true;
  if (TErreurStatut* statut = ChargerFormatImportExport(nom, format_, true)) {
    lu = false;
    if (!silencieux) ImportTexteErreur(statut->DonnerMessage());
    // The status object belongs to this method once returned, so it is freed only after its
    // message has been read.
    statut->Free();
    // Clears anything a failed load left in the tree, so that the parameters read next take their
    // defaults.
    format_.Vider();
  }
  Parametres = TParametresFormatImport::Lire(format_);
  return lu;
}

void TImportTexte::NouveauFormat(const std::string& nomFichier) {
  nomFormat_ = nomFichier;
  format_.Vider();
  Parametres = TParametresFormatImport();
}

bool TImportTexte::EnregistrerFormat(const std::string& nomFichier) {
  Parametres.Ecrire(format_);
  MemoriserCorrespondances();
  if (!EnregistrerFormatImportExport(format_, nomFichier, true)) {
    ImportTexteErreur(TraduireFormat("EcnImportFormatEnregistrementImpossible", "Impossible d'enregistrer le format %s",
                                     {nomFichier}));
    return false;
  }
  // The format's name changes only after a successful write; the parameters and mapping are
  // already updated in memory either way.
  nomFormat_ = nomFichier;
  return true;
}

// Rebuilds the saved mapping from the current columns and stores it in the format under the
// importer's class, leaving the sections of other classes alone. Columns without a field are left
// out: with columns 1, 2 and 3 and no field on 2, only 1 and 3 are kept.
void TImportTexte::MemoriserCorrespondances() {
  if (!importeur_ || !correspondance_) return;
  sauvee_ = std::make_unique<TCorrespondanceImport>();
  for (int32_t i = 0; i < correspondance_->Nombre(); ++i) {
    const std::string& colonne = correspondance_->NomColonne(i);
    if (TChampImportExport* champ = correspondance_->ChampDe(colonne)) sauvee_->Associer(colonne, champ);
  }
  auto section = std::make_shared<TProprietes>();
  sauvee_->Enregistrer(*section);
  if (format_.Existe(classe_))
    format_.Remplacer(classe_, CreerValeurPropProprietes(section));
  else
    format_.Ajouter(classe_, CreerValeurPropProprietes(section));
}

bool TImportTexte::ChoisirImporteur(const std::string& classe) {
  // Created before anything is released, so an unknown class leaves the current importer, mapping
  // and preview untouched.
  std::unique_ptr<TImportationASCII> importeur = CreerImportASCII(classe);
  if (!importeur) return false;
  // The preview and both mappings were made with the outgoing importer, so they are dropped before
  // it is replaced.
  apercu_.reset();
  correspondance_.reset();
  sauvee_.reset();
  importeur_ = std::move(importeur);
  classe_ = classe;
  const std::shared_ptr<TProprietes> section = ImportTexteSection(format_, classe_);
  importeur_->ChargerCorrespondance(sauvee_, section.get());
  RelireSource(true);
  return true;
}

void TImportTexte::RelireSource(bool nouvelleSource) {
  if (!flux_ || !importeur_) return;
  flux_->DefinirPosition(0);
  source_ = std::make_unique<TSourceImportTxt>(flux_.get(), static_cast<char>(Parametres.Separateur),
                                               Parametres.AvecEntete ? 1 : 0);
  source_->NbMaxEnregistrements = ToutVisualiser ? -1 : kLignesApercu - 1;
  // When only a parameter changed, the existing mapping is kept along with the fields assigned by
  // hand; new columns are built for a new source or when there is no mapping yet.
  if (nouvelleSource || !correspondance_) {
    std::unique_ptr<TCorrespondanceImport> colonnes;
    source_->DefinirColonnes(colonnes);
    if (!colonnes) colonnes = std::make_unique<TCorrespondanceImport>();
    for (int32_t i = 0; i < colonnes->Nombre(); ++i) {
      const std::string& colonne = colonnes->NomColonne(i);
      if (sauvee_ != nullptr)
        if (TChampImportExport* champ = sauvee_->ChampDe(colonne)) colonnes->Associer(colonne, champ);
    }
    correspondance_ = std::move(colonnes);
  }
  // Only importers that declare this parameter receive it, and it must be set before the
  // simulation below reads any value.
  if (importeur_->Parametres.Existe("SEPARATEURGROUPE"))
    importeur_->Parametres.Remplacer("SEPARATEURGROUPE", CreerValeurPropChaine(std::string(1, Parametres.SeparateurGroupe)));
  ReconstruireApercu();
}

void TImportTexte::ReconstruireApercu() {
  apercu_.reset();
  manquants_ = 0;
  if (!importeur_ || !correspondance_ || !source_) return;
  apercu_ = TImport::Creer<TImportSimulation>(*importeur_, *correspondance_);
  // The reader is made afresh because the earlier one may already have consumed lines. Its columns
  // are discarded: the mapping in use is the one kept in the object.
  flux_->DefinirPosition(0);
  source_ = std::make_unique<TSourceImportTxt>(flux_.get(), static_cast<char>(Parametres.Separateur),
                                               Parametres.AvecEntete ? 1 : 0);
  source_->NbMaxEnregistrements = ToutVisualiser ? -1 : kLignesApercu - 1;
  std::unique_ptr<TCorrespondanceImport> ignore;
  source_->DefinirColonnes(ignore);
  try {
    importeur_->Simuler(*apercu_, *source_);
  } catch (const EExceptionImportExport&) {
    // Rows the preview rejects are shown in their cells.
  }
  // Read even after a caught exception, since the simulation object holds what was counted up to
  // that point. PeutImporter depends on this value.
  manquants_ = apercu_->NbErreursCorrespondance;
}

void TImportTexte::AssignerChamp(const std::string& colonne, TChampImportExport* champ) {
  if (!correspondance_) return;
  correspondance_->Associer(colonne, champ);
  ReconstruireApercu();
}

std::vector<std::string> TImportTexte::ColonnesSource() const {
  std::vector<std::string> colonnes;
  if (!correspondance_) return colonnes;
  for (int32_t i = 0; i < correspondance_->Nombre(); ++i) colonnes.push_back(correspondance_->NomColonne(i));
  // The correspondence keeps its names in text order ("10" before "2"); the source numbers them.
  std::stable_sort(colonnes.begin(), colonnes.end(), [](const std::string& a, const std::string& b) {
    // Comparing lengths first gives numeric order without converting: "1", "10", "2" becomes "1",
    // "2", "10". Names of equal length fall back to text order.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  return colonnes;
}

std::string TImportTexte::TitreColonne(const std::string& colonne) const {
  const TChampImportExport* champ = correspondance_ ? correspondance_->ChampDe(colonne) : nullptr;
  if (champ == nullptr) return TraduireCleOuDefaut("VclImportExportChampIgnore", "Champ ignor\xE9");
  return (champ->Obligatoire ? "*" : "") + champ->Libelle;
}

bool TImportTexte::Importer(IProgression* progression) {
  // Reset before the checks, so a refused or failed attempt does not keep the answer of an earlier
  // run.
  importe_ = false;
  if (!PeutImporter() || !flux_) return false;
  flux_->DefinirPosition(0);
  // A separate reader without the preview's row limit, so the whole source is imported whatever
  // ToutVisualiser says.
  TSourceImportTxt source(flux_.get(), static_cast<char>(Parametres.Separateur), Parametres.AvecEntete ? 1 : 0);
  source.Progression = progression;
  std::unique_ptr<TCorrespondanceImport> ignore;
  source.DefinirColonnes(ignore);
  try {
    importe_ = importeur_->Importer(source, *correspondance_) > 0;
  } catch (const ERapportErreurImportExport& e) {
    // The run went to its end: the records accepted are in the base and its report was shown;
    // the rejected ones are listed here, since nothing else tells them.
    importe_ = source.NbEnregistrementsLus > static_cast<int32_t>(e.Lignes.size());
    std::string texte = e.Message();
    for (const std::string& ligne : e.Lignes) texte += FinLigneImport + ligne;
    ImportTexteErreur(texte);
  } catch (const EFichierTexteRefuse& e) {
    // The file was refused before any record: nothing else tells why.
    ImportTexteErreur(e.Message());
    // The run moved the shared stream, so the preview is rebuilt; returning here skips both the
    // mapping update and the saving of the base.
    ReconstruireApercu();
    return false;
  } catch (const EExceptionImportExport&) {
    // The engine showed this one itself.
  } catch (const std::exception& e) {
    ImportTexteErreur(e.what());
    ReconstruireApercu();
    return false;
  }
  // Keeps the mapping that was just used in the format in memory; it reaches the disk only through
  // EnregistrerFormat.
  MemoriserCorrespondances();
  TImportateurDonneesAutreBase::Enregistrer();
  ReconstruireApercu();
  return importe_;
}

}  // namespace korvale
