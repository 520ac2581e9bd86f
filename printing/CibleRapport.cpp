/*
 * Groups the pages of a report run into named documents and sends them to the global printer. Page
 * pictures are recorded as metafiles at the printer's resolution, and finished pages are entered
 * in the document list through DebutPage. Imprimer then reads the first and last page from that
 * list and replays the range as one job. Preparer must run before Restaurer, since the second puts
 * back the mode that the first saved.
 */
#include "printing/CibleRapport.h"

#include "foundation/system/MethodesChaine.h"
#include "platform/AffichageMessage.h"
#include "toolkit/print/LumPrinter.h"
#include "toolkit/print/PDFBelcroft.h"
#include "toolkit/print/PagesParFeuille.h"
#include "toolkit/ui/Images.h"
#include "printing/DessinImp.h"
#include "printing/Imprimable.h"
#include "printing/OptionsImpression.h"
#include "printing/Rapport.h"

#include <algorithm>

namespace korvale {

// ---------------------------------------------------------------- documents

void TListeDocuments::Vider() {
  // The list owns its documents through raw pointers, so they are freed before the vector forgets
  // them.
  for (TDocument* d : documents_) d->Free();
  documents_.clear();
  premierePage_ = 0;
  dernierePage_ = 0;
}

void TListeDocuments::AjouterDocument(const std::string& nom) {
  // The range starts at page 1 whichever document is added; the last page moves only when a page
  // is recorded.
  premierePage_ = 1;
  auto* document = new TDocument();
  documents_.push_back(document);
  const std::string sansNom = TraduireImpression("ImpressionMecanismeDocumentSansNom");
  std::string texte = TMethodesChaine::Rogner(nom);
  if (texte.empty()) texte = sansNom;
  // The name may become a file name: the one cleaner of printed file names.
  document->Nom = NettoyerNomFichier(texte, NettoyerNomFichier(sansNom));
}

void TListeDocuments::AjouterPage(int32_t page) {
  // A page needs a document to belong to; without one it is dropped and the last page stays as it
  // was.
  if (documents_.empty()) return;
  documents_.back()->AjouterTrie(static_cast<uint32_t>(page));
  dernierePage_ = page;
}

int32_t TListeDocuments::DonnerNombrePagesDocument() const {
  return documents_.empty() ? 0 : documents_.back()->DonnerNombre();
}

// ---------------------------------------------------------------- target

TCibleRapport::TCibleRapport(TRapport* rapport, std::unique_ptr<TOptionsCible> options)
    : rapport_(rapport), options_(std::move(options)) {}

TCibleRapport::~TCibleRapport() = default;

void TCibleRapport::DebutPage(int32_t page) {
  // A printable that answers true starts a new document with this page.
  std::string nom;
  bool nouveau = false;
  if (TImprimable* imprimable = rapport_->DonnerImprimableCourant())
    nouveau = imprimable->DonnerNomDocument(page, nom);
  // The first page opens a document even when the printable asks for none. The name may then be
  // blank, and AjouterDocument replaces it with the translated default.
  if (nouveau || documents_.DonnerNombre() == 0) documents_.AjouterDocument(nom);
  documents_.AjouterPage(page);
}

void TCibleRapport::LireOptions(TProprietes& proprietes) { options_->LireProprietes(proprietes); }
void TCibleRapport::EcrireOptions(TProprietes& proprietes) { options_->EcrireProprietes(proprietes); }

void TCibleRapport::Lancer() { rapport_->Lancer(); }
void TCibleRapport::Terminer() { rapport_->Terminer(); }

// ---------------------------------------------------------------- printer target

namespace {

TLumPrinter& ImprimanteCible() {
  TLumPrinter* imprimante = LumPrinter();
  // Page sizes, converter, pictures and Preparer all come through here, so without a printer they
  // raise ELumPrinter instead of using a null pointer.
  if (!imprimante) throw ELumPrinter(kMsgAucuneImprimante);
  return *imprimante;
}

}  // namespace

TCibleRapportImprimante::TCibleRapportImprimante(TRapport* rapport)
    : TCibleRapport(rapport, std::make_unique<TOptionsCibleImprimante>()) {}

TCibleRapportImprimante::~TCibleRapportImprimante() = default;

TOptionsCibleImprimante& TCibleRapportImprimante::DonnerOptionsImprimante() const {
  return static_cast<TOptionsCibleImprimante&>(DonnerOptions());
}

TSize TCibleRapportImprimante::DonnerTailleImprimable() {
  const TCapacitesPeripherique c = ImprimanteCible().DonnerCapacites();
  return {c.largeurImprimable, c.hauteurImprimable};
}

TSize TCibleRapportImprimante::DonnerTaillePage() {
  const TCapacitesPeripherique c = ImprimanteCible().DonnerCapacites();
  return {c.largeurPhysique, c.hauteurPhysique};
}

std::unique_ptr<TConvertisseurUnitesImp> TCibleRapportImprimante::CreerConvertisseur() {
  return std::make_unique<TConvertisseurUnitesImp>(ImprimanteCible().DonnerCapacites());
}

void TCibleRapportImprimante::CreerPage(std::unique_ptr<TMetafile>& image,
                                        std::unique_ptr<TMetafileCanvas>& canevas) {
  const TCapacitesPeripherique c = ImprimanteCible().DonnerCapacites();
  image = std::make_unique<TMetafile>(c.largeurImprimable, c.hauteurImprimable);
  canevas = std::make_unique<TMetafileCanvas>(*image);
  // The canvas font is brought to the printer's vertical resolution, so its point size holds on
  // the metafile.
  TDessinImp::AdapterResolutionPolice(c.resolutionY, canevas->Font);
}

void TCibleRapportImprimante::Preparer() {
  TLumPrinter& imprimante = ImprimanteCible();
  // Saved before anything is changed. The working mode starts as a copy, so options left at 0 keep
  // the printer's values; collation has no such neutral value and is set in both cases.
  modeSauve_ = imprimante.SauverMode();
  TModeImprimante mode = *modeSauve_;
  const TOptionsCibleImprimante& o = DonnerOptionsImprimante();
  // 0 keeps the printer's own value.
  if (o.Copies > 0) mode.copies = static_cast<int16_t>(o.Copies);
  if (o.QualiteImpression != 0) mode.qualite = o.QualiteImpression;
  mode.triees = o.CopiesTriees ? 1 : 0;
  if (o.FormatPapier != 0) mode.formatPapier = o.FormatPapier;
  imprimante.DefinirMode(mode);
  if (imprimante.DonnerCapacitesMode() & kCapaciteOrientation)
    imprimante.DefinirOrientation(rapport_->DonnerOptions().Orientation);
}

void TCibleRapportImprimante::Restaurer() {
  if (!modeSauve_) return;
  const TModeImprimante sauve = std::move(*modeSauve_);
  // Emptied before the printer is touched, so a second call does nothing.
  modeSauve_.reset();
  // Another printer chosen meanwhile keeps its own settings.
  if (TLumPrinter* imprimante = LumPrinter()) imprimante->RestaurerMode(sauve);
}

bool TCibleRapportImprimante::ConfirmerImpression(int32_t nombrePages) {
  const TOptionsCibleImprimante& o = DonnerOptionsImprimante();
  // The limit itself passes without a question: with a threshold of 50, 50 pages print directly
  // and 51 ask first. A threshold of 0 or less turns the question off.
  if (!o.ConfirmationDemandee || o.SeuilConfirmation <= 0 || nombrePages <= o.SeuilConfirmation) return false;
  const std::string texte = "Vous avez lanc\xE9 une impression de " + std::to_string(nombrePages) +
                            " pages. Confirmez-vous cette impression ?";
  // Only the answer 7 counts as a refusal; any other lets the print go on.
  return AfficherMessage(true, texte, "Attention !", kmConfirmation, 3) == 7;
}

bool TCibleRapportImprimante::Imprimer() {
  try {
    TLumPrinter& imprimante = ImprimanteCible();
    if (imprimante.Imprime()) imprimante.Abandonner();
    rapport_->DefinirModePage(0);
    // Pages already built are printed as they are; the report runs here only when it has none.
    if (rapport_->DonnerNombrePages() == 0) {
      rapport_->AfficherEtapeProgression(TraduireImpression("ImpressionMecanismeTxtCibleGenerationImage"));
      rapport_->Lancer();
    }
    rapport_->TerminerPages();
    // The recorded range is cut to pages that exist. With 12 as last recorded page and 10 pages in
    // the report, pages 1 to 10 print. With no page at all the range is 1 to 0, nombre is 0 and
    // the loop does not run.
    const int32_t premiere = std::max(1, DonnerDocuments().PremierePage());
    const int32_t derniere = std::min(DonnerDocuments().DernierePage(), rapport_->DonnerNombrePages());
    const int32_t nombre = derniere - premiere + 1;
    // Raised before the job begins, so a refusal leaves nothing to abort on the printer; the outer
    // handler still ends the report.
    if (ConfirmerImpression(nombre)) throw EExceptionImpressionInterruption(kMsgInterruptionImpression);
    const TOptionsRapport& o = rapport_->DonnerOptions();
    imprimante.DefinirTitre(o.NomProduit + " - " + o.Titre);
    imprimante.DebuterDocument();
    try {
      rapport_->InitialiserProgression(nombre);
      const std::string etape = TraduireImpression("ImpressionMecanismeTxtCibleImpression") + " " +
                                TraduireImpression("ImpressionMecanismeEnCours");
      for (int32_t p = premiere; p <= derniere; ++p) {
        rapport_->AfficherEtapeProgression(etape);
        DessinerPage(imprimante.DonnerContexte(), *rapport_->DonnerPage(p), 0, 0);
        // Called only between pages, two times for three pages, so no blank sheet follows the last
        // one.
        if (p != derniere) imprimante.NouvellePage();
        rapport_->ProgresserEtVerifier(1);
      }
      imprimante.TerminerDocument();
    } catch (...) {
      // A failure while drawing or reporting progress lands here: the job is aborted first, then
      // the outer handler ends the report.
      if (imprimante.Imprime()) imprimante.Abandonner();
      throw;
    }
  } catch (...) {
    try {
      rapport_->Terminer();
    } catch (...) {
      // The first failure is the one to report.
    }
    throw;
  }
  // Kept outside the try block, so an exception from this call cannot lead to a second Terminer.
  rapport_->Terminer();
  return true;
}

}  // namespace korvale
