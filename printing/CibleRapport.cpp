#include "printing/CibleRapport.h"

#include "foundation/system/MethodesChaine.h"
#include "platform/print/PDFBelcroft.h"
#include "platform/ui/Images.h"
#include "printing/DessinImp.h"
#include "printing/Imprimable.h"
#include "printing/OptionsImpression.h"
#include "printing/Rapport.h"

namespace korvale {

// ---------------------------------------------------------------- documents

void TListeDocuments::Vider() {
  for (TDocument* d : documents_) d->Free();
  documents_.clear();
  premierePage_ = 0;
  dernierePage_ = 0;
}

void TListeDocuments::AjouterDocument(const std::string& nom) {
  premierePage_ = 1;
  auto* document = new TDocument();
  documents_.push_back(document);
  const std::string sansNom = TraduireImpression("ImpressionMecanismeDocumentSansNom");
  std::string texte = TMethodesChaine::Trim(nom);
  if (texte.empty()) texte = sansNom;
  // The name may become a file name: the one cleaner of printed file names.
  document->Nom = NettoyerNomFichier(texte, NettoyerNomFichier(sansNom));
}

void TListeDocuments::AjouterPage(int32_t page) {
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
  if (nouveau || documents_.DonnerNombre() == 0) documents_.AjouterDocument(nom);
  documents_.AjouterPage(page);
}

void TCibleRapport::LireOptions(TProprietes& proprietes) { options_->LireProprietes(proprietes); }
void TCibleRapport::EcrireOptions(TProprietes& proprietes) { options_->EcrireProprietes(proprietes); }

void TCibleRapport::Lancer() { rapport_->Lancer(); }
void TCibleRapport::Terminer() { rapport_->Terminer(); }

}  // namespace korvale
