/*
 * Reads the XML files of an import into in-memory tables, then walks those tables to move their
 * records into the school base. `Importer` drives it all: `LireFichiers` fills the tables through
 * the reader, and `TransfererVersBase` runs only when reading gave no status, was not cancelled
 * and `DoitTransferer` agrees. Each table keeps its records beside the texts of its indexes in one
 * lazily made storage, so indexes must be declared before the first record goes in. Results travel
 * up as owned status pointers: whoever receives one either returns it or traces and frees it.
 */
#include "exchange/national/BaseDbXML.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "database/objects/Article.h"
#include "exchange/national/DbXMLReader.h"
#include "foundation/values/MethodesTypes.h"
#include "foundation/system/BCFile.h"
#include "foundation/text/FormatTexte.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"

namespace korvale {

TErreurStatut* CreerStatut(const std::string& message, TypeStatutErreur code) {
  return new TErreurStatut(message, code);
}

// Code 72 is 8 + 64, a warning that is traced but not shown, so `Transferer` logs it, frees it and
// goes on with the next record.
TErreurStatut* TArticleDbXML::ErreurTransfert(const std::string& detail) const {
  return CreerStatut(FormaterTexte("%s - Erreur lors du transfert vers VozedivoDED - %s", {Classe.Nom(), detail}),
                     kStatutAvertissementTrace);
}

// The record number index is defined before the class declares its own, which fixes it as index 1
// and makes the class's first index number 2.
TTableDbXML::TTableDbXML(const TClasseArticleDbXML& classe, TBaseDbXML& base) : Classe(classe), Base(base) {
  DefinirIndex("NumeroArticleTableXi", 0);
  classe.DeclarerIndex(*this);
}

// Returns the 1-based number of the new index. The columns are fixed when the storage is made, so
// a later index would have no column to hold its texts.
int32_t TTableDbXML::DefinirIndex(const std::string& nom, int32_t champ) {
  if (stockage_) throw std::logic_error("TTableDbXML : index " + nom + " d\xE9\x63lar\xE9 apr\xE8s le premier article");
  index_.push_back({nom, champ});
  return static_cast<int32_t>(index_.size());
}

// Returns 0 for an unknown name, a number that `Chercher` and `LignesDansLOrdre` answer with an
// empty list. If a name was defined twice, the first one wins.
int32_t TTableDbXML::NumeroIndex(const std::string& nom) const {
  for (size_t i = 0; i < index_.size(); ++i)
    if (index_[i].Nom == nom) return static_cast<int32_t>(i + 1);
  return 0;
}

namespace {
constexpr int32_t kColonneArticle = 0;  // the record object; column 1 + i: the text of index i
}  // namespace

// Makes the storage on first use, which also closes the list of indexes. Index i of the vector
// (from 0) is kept over column i + 1, so the public index number equals its column number;
// `Chercher` relies on this when it passes `index` straight to `DonnerChamp`.
TTable& TTableDbXML::Stockage() const {
  if (stockage_) return *stockage_;
  std::vector<TDescriptionChamp> champs = {{"Article", "TObject", kGenreProprieteObjet, nullptr, nullptr}};
  for (const TIndexDbXML& index : index_) champs.push_back({index.Nom, "string", 0, nullptr, nullptr});
  stockage_ = new TTable(TArticle::ClasseStatique(), champs, false, nullptr);
  for (size_t i = 0; i < index_.size(); ++i)
    index_[i].Index = stockage_->DonnerIndex(
        stockage_->AjouterIndex(index_[i].Nom, {{static_cast<int32_t>(i) + 1}}, kUniciteSans));
  return *stockage_;
}

// Brings the index columns of one row into line with the record. With `creation` every text is
// written, as the new row has no entry yet; otherwise only the texts that changed are touched.
void TTableDbXML::EcrireTextes(int32_t ligne, const TArticleDbXML& article, bool creation) const {
  TTable& t = Stockage();
  for (size_t i = 0; i < index_.size(); ++i) {
    const int32_t colonne = static_cast<int32_t>(i) + 1;
    auto* champ = static_cast<TChampString*>(t.DonnerChamp(colonne));
    const std::string texte = article.DonnerTexteChamp(index_[i].Champ);
    if (!creation && champ->DonnerValeur(ligne) == texte) continue;
    TEnsembleChamps colonneChangee;
    colonneChangee.Ajouter(colonne);
    // The old entry must leave the index while the column still holds the old text; once the text
    // is overwritten, the entry could no longer be found by its key.
    if (!creation) index_[i].Index->Desindexer(ligne, colonneChangee, false);
    champ->AffecterValeur(ligne, texte);
    index_[i].Index->Indexer(ligne, colonneChangee, false, creation);
  }
}

std::vector<int32_t> TTableDbXML::LignesDansLOrdre(int32_t index) const {
  std::vector<int32_t> lignes;
  if (index < 1 || static_cast<size_t>(index) > index_.size()) return lignes;
  TIndex* i = index_[static_cast<size_t>(index - 1)].Index;
  // Ranks mean something only once the index is sorted; they start at 1, unlike rows, which start
  // at 0.
  if (!i || !i->Trier()) return lignes;
  for (int32_t rang = 1; rang <= i->NombreTries(); ++rang) lignes.push_back(i->DonnerLigneParRang(rang));
  return lignes;
}

// A binary search finds the first rank not below the key, then a walk keeps the exact matches.
// With sorted texts "ab", "AB", "b" and key "AB", `bas` ends at 1: rank 1 is equal only when case
// is folded and is skipped, rank 2 is kept, rank 3 stops the walk. A key above every text leaves
// `bas` past the last rank, so the result is empty.
std::vector<TArticleDbXML*> TTableDbXML::Chercher(int32_t index, const std::string& cle) const {
  std::vector<TArticleDbXML*> trouves;
  if (index < 1 || static_cast<size_t>(index) > index_.size() || Nombre() == 0) return trouves;
  TTable& t = Stockage();
  TIndex* i = index_[static_cast<size_t>(index - 1)].Index;
  if (!i->Trier()) return trouves;
  auto* textes = static_cast<TChampString*>(t.DonnerChamp(index));
  auto* articles = static_cast<TChampObject*>(t.DonnerChamp(kColonneArticle));
  // The index orders its texts as the string fields compare them (a..z folded): the first rank
  // of the key, then its equals, of which the exact ones are the records found (rows in record
  // order among equals).
  int32_t bas = 1, haut = i->NombreTries() + 1;
  while (bas < haut) {
    const int32_t milieu = bas + (haut - bas) / 2;
    if (ComparerTextesAZ(textes->DonnerValeur(i->DonnerLigneParRang(milieu)), cle) < 0)
      bas = milieu + 1;
    else
      haut = milieu;
  }
  for (int32_t rang = bas; rang <= i->NombreTries(); ++rang) {
    const int32_t ligne = i->DonnerLigneParRang(rang);
    const std::string texte = textes->DonnerValeur(ligne);
    if (ComparerTextesAZ(texte, cle) != 0) break;
    if (texte == cle) trouves.push_back(static_cast<TArticleDbXML*>(articles->DonnerValeur(ligne)));
  }
  return trouves;
}

TTableDbXML::~TTableDbXML() {
  if (!stockage_) return;
  // The records are freed before the storage because `Article` reads their pointers from it.
  for (int32_t i = Nombre() - 1; i >= 0; --i) Article(i)->Free();
  stockage_->Free();
}

// Counts without making the storage, so asking an empty table for its size does not close its list
// of indexes.
int32_t TTableDbXML::Nombre() const { return stockage_ ? stockage_->NombreArticles() : 0; }

TArticleDbXML* TTableDbXML::Article(int32_t i) const {
  if (i < 0 || i >= Nombre()) throw std::out_of_range("TTableDbXML::Article");
  return static_cast<TArticleDbXML*>(static_cast<TChampObject*>(stockage_->DonnerChamp(kColonneArticle))->DonnerValeur(i));
}

// The row number is stored in the record so that `Modifier` can find its row later. This version
// accepts every record; an override may refuse one by returning a status.
TErreurStatut* TTableDbXML::Inserer(TArticleDbXML* article) {
  TTable& t = Stockage();
  const int32_t ligne = t.CreerLigne();
  static_cast<TChampObject*>(t.DonnerChamp(kColonneArticle))->AffecterValeur(ligne, article);
  article->Ligne = ligne;
  EcrireTextes(ligne, *article, true);
  return nullptr;
}

// A record that is not in this table is ignored: its `Ligne` is still -1, is out of range, or
// names a row that holds another record.
TErreurStatut* TTableDbXML::Modifier(TArticleDbXML* article) {
  if (article && stockage_ && article->Ligne >= 0 && article->Ligne < Nombre() && Article(article->Ligne) == article)
    EcrireTextes(article->Ligne, *article, false);
  return nullptr;
}

TErreurStatut* TTableDbXML::Transferer() {
  if (TErreurStatut* avant = AvantTransfert()) avant->Free();
  // The records in the order of the transfer index (record order without one).
  std::vector<TArticleDbXML*> ordre;
  // The order is copied before the first transfer, because `Modifier` inside the loop can rewrite
  // index texts and so move rows within the index being followed.
  const int32_t index = DonnerIndexTransfert();
  if (index > 0 && static_cast<size_t>(index) <= index_.size() && Nombre() > 0) {
    for (int32_t ligne : LignesDansLOrdre(index)) ordre.push_back(Article(ligne));
  } else {
    for (int32_t i = 0; i < Nombre(); ++i) ordre.push_back(Article(i));
  }
  TErreurStatut* resultat = nullptr;
  bool avecAvertissements = false;
  for (TArticleDbXML* article : ordre) {
    article->Base = &Base;
    TErreurStatut* statut = article->TransfererDansBase();
    Modifier(article);  // the school record's number it may have taken
    // A warning never stops the walk. One with bit 128 is shown as it is traced; one without it,
    // such as 72, is only remembered, so that a single closing warning can stand for all of them.
    if (statut && (statut->Statut() & 8)) {
      Base.TracerResultat(statut);
      if (!(statut->Statut() & 128)) avecAvertissements = true;
      statut->Free();
      statut = nullptr;
    }
    if (!statut) continue;
    // Only the latest status that is not a warning is kept, so the one before it is freed here.
    if (resultat) resultat->Free();
    resultat = statut;
    if (statut->Statut() & kStatutErreur) break;
  }
  if (!resultat && avecAvertissements)
    resultat = CreerStatut(TraduireFormat("TableImporExportWarningTransfertVersLUM",
                                          "Des avertissements ont \xE9t\xE9 \xE9mis lors du transfert de la table %s",
                                          {Classe.Nom()}),
                           kStatutAvertissementAffiche);
  // This step runs even after an error stopped the walk. Only a status with bit 16 replaces the
  // result.
  if (TErreurStatut* apres = ApresTransfert()) {
    if (apres->Statut() & 16) {
      if (resultat) resultat->Free();
      resultat = apres;
    } else {
      apres->Free();
    }
  }
  return resultat;
}

// "dir/a.xml" gives "dir/", while a bare "a.xml" gives an empty string rather than "/".
std::string TFichierXML::DonnerDossier() const {
  const std::filesystem::path dossier = std::filesystem::path(NomFichier).parent_path();
  return dossier.empty() ? std::string() : dossier.string() + "/";
}

void TPatienceImportSansFenetre::DefinirPosition(int32_t position) {
  // `std::clamp` needs its lower bound not to exceed the upper one, hence the inner `max` for a
  // negative maximum.
  position_ = std::clamp(position, 0, std::max(maximum_, 0));
}

TBaseDbXML::~TBaseDbXML() {
  // Tables go in the reverse of the order in which they were added.
  for (auto it = tables_.rbegin(); it != tables_.rend(); ++it) (*it)->Free();
}

IPatienceImport& TBaseDbXML::DonnerFichePatience() {
  if (!patience_) patience_ = std::make_unique<TPatienceImportSansFenetre>();
  return *patience_;
}

TTableDbXML* TBaseDbXML::AjouterTable(TTableDbXML* table) {
  tables_.push_back(table);
  return table;
}

// Both sides are compared by `Origine`, so a lookup with the family's class finds the table of the
// product class that stands for it, and the other way round.
TTableDbXML* TBaseDbXML::DonnerTable(const TClasseArticleDbXML* classe) const {
  if (!classe) return nullptr;
  for (TTableDbXML* table : tables_)
    if (table->Classe.Origine() == classe->Origine()) return table;
  return nullptr;
}

void TBaseDbXML::Tracer(uint8_t genre, const std::string& texte, bool affiche) {
  if (!AvecTraces) return;
  static const char* const kPrefixesTrace[] = {"", "WARNING : ", "ERREUR : "};
  // Any kind above 2 takes the error prefix.
  const std::string ligne = std::string(kPrefixesTrace[std::min<uint8_t>(genre, 2)]) + texte;
  LignesTrace.push_back(ligne);
  // The comparison uses the text without its prefix, so the same words under another kind are not
  // shown twice in a row. `LignesTrace` still receives each repeat.
  if (affiche && texte != dernierAffiche_) {
    dernierAffiche_ = texte;
    DonnerFichePatience().AjouterTrace(ligne);
  }
}

void TBaseDbXML::TracerResultat(const TErreurStatut* statut) {
  if (!statut || statut->Statut() < 64) return;
  const TypeStatutErreur code = statut->Statut();
  // The error bit is tested before the warning bit. For example 68 gives kind 2, not shown, and
  // 136 gives kind 1, shown; a bare 4 is below 64 and has already returned.
  const uint8_t genre = (code & kStatutErreur) ? 2 : (code & 8) ? 1 : 0;
  Tracer(genre, const_cast<TErreurStatut*>(statut)->DonnerMessage(), (code & 128) != 0);
}

TFichierXML* TBaseDbXML::DonnerFichier(const std::string& racine) const {
  // The sizes are compared first because `std::equal` reads as many characters from the file's
  // root as `racine` has.
  for (const auto& f : fichiers_)
    if (f->Racine.size() == racine.size() &&
        std::equal(racine.begin(), racine.end(), f->Racine.begin(), [](char a, char b) {
          // The cast matters for accented characters: `std::tolower` is undefined for a negative
          // `char`.
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return f.get();
  return nullptr;
}

bool TBaseDbXML::EstTableIgnoree(const TTableDbXML& table) const {
  const auto contient = [&table](const std::vector<const TClasseArticleDbXML*>& liste) {
    return std::any_of(liste.begin(), liste.end(),
                       [&table](const TClasseArticleDbXML* c) { return c && c->Origine() == table.Classe.Origine(); });
  };
  // A `ClassesRetenues` that is present but empty leaves every table out, which differs from an
  // absent one.
  return ClassesRetenues ? !contient(*ClassesRetenues) : contient(ClassesIgnorees);
}

// Any status from the initial check ends the transfer before the first table. After that, an error
// (4) or cancellation (16) is returned at once, while another status, such as the warning 136, is
// traced and freed and the next table follows.
TErreurStatut* TBaseDbXML::TransfererVersBase() {
  if (TErreurStatut* statut = VerifierAvantTransfert()) return statut;
  for (TTableDbXML* table : tables_) {
    if (EstTableIgnoree(*table)) continue;
    TErreurStatut* statut = table->AvantTransfert();
    // A status from `AvantTransfert` takes the place of this table's transfer.
    if (!statut) statut = table->Transferer();
    if (!statut) continue;
    if (statut->Statut() & (kStatutErreur | 16)) return statut;
    TracerResultat(statut);
    statut->Free();
  }
  return TerminerTransfert();
}

TErreurStatut* TBaseDbXML::LireFichiers(bool& annule) {
  annule = true;
  if (!ChoisirFichiers(fichiers_, LireDernierDossier())) {
    TerminerLecture();
    return nullptr;
  }
  IPatienceImport& patience = DonnerFichePatience();
  TPossede<TDbXMLReader> lecteur(Creer<TDbXMLReader>(*this));
  annule = false;
  patience.Afficher(true);
  TErreurStatut* statut = nullptr;
  bool arretSansSuite = false;  // a missing file or a cancellation: nothing remembered
  std::string dossier;
  for (const auto& fichier : fichiers_) {
    // Any status left by the previous file ends the reading, not only an error.
    if (statut) break;
    if (!fichier->Selectionne) continue;
    if (!TFile::Existe(fichier->NomFichier)) {
      statut = CreerStatut(FormaterTexte("Le fichier %s n'existe pas !", {fichier->NomFichier}), kStatutErreur);
      arretSansSuite = true;
      break;
    }
    patience.DefinirMessage(std::filesystem::path(fichier->NomFichier).filename().string());
    dossier = fichier->DonnerDossier();
    // The reader is shared by all the files, so the associations of the previous one are cleared
    // before this one declares its own.
    lecteur->ViderAssociations();
    fichier->DeclarerAssociations(*lecteur);
    Tracer(0, FormaterTexte("Importation du fichier %s", {fichier->NomFichier}), true);
    TErreurStatut* lu = lecteur->LireFichier(fichier->NomFichier, fichier->NomSchema);
    // A cancellation is reported through `annule` alone: its status is freed and the result stays
    // null.
    if (lu && (lu->Statut() & 16)) {
      annule = true;
      lu->Free();
      arretSansSuite = true;
      break;
    }
    statut = lu;
  }
  patience.DefinirMessage("Import termin\xE9");
  lecteur.reset();
  // A file that was read but gave an error still counts here: its folder is remembered and
  // `TerminerLecture` is called.
  if (!arretSansSuite) {
    // A set where nothing was read keeps the folder remembered before.
    if (!dossier.empty()) EnregistrerDernierDossier(dossier);
    TerminerLecture();
  }
  return statut;
}

void TBaseDbXML::Importer(bool& annule) {
  annule = false;
  Echec = false;
  if (!PeutImporter()) return;
  fichiers_ = DeclarerFichiers();
  DeclarerTables();
  IPatienceImport& patience = DonnerFichePatience();
  TErreurStatut* statut = nullptr;
  // Closes the import on both the normal and the exception path. It captures by reference, so it
  // sees the final `statut` and `annule`, and it frees the status after its message has been used.
  const auto terminer = [&]() {
    try {
      fichiers_.clear();
    } catch (...) {
      // Freeing the file descriptions never stops the report.
    }
    const std::string echec = TraduireCleOuDefaut("ImportExportTraitementEnEchec", "Le traitement a \xE9" "chou\xE9");
    // Must be set before the status is freed and reset to null below.
    Echec = statut != nullptr;
    if (statut) {
      TracerResultat(statut);
      if (AvecTraces) {
        TracerLigneVide();
        Tracer(2, echec, true);
      } else {
        patience.Afficher(false);
        AfficherMessage(true, statut->DonnerMessage(), echec, kmAlerte, bmOk);
      }
      statut->Free();
      statut = nullptr;
    } else {
      TracerLigneVide();
      Tracer(0, TraduireCleOuDefaut("ImportExportTraitementOK", "Le traitement s\'est termin\xE9 avec succ\xE8s"), true);
    }
    // The window waits to be closed only when there are traces to read and the user did not
    // cancel.
    if (AvecTraces && !annule) {
      patience.Afficher(true);
      patience.AttendreFermeture();
      patience.Afficher(false);
    }
    patience.Afficher(false);
  };
  try {
    statut = LireFichiers(annule);
    if (!annule && !statut) {
      patience.Afficher(false);
      if (DoitTransferer()) {
        statut = TransfererVersBase();
        // The closing step runs only after a transfer without any status; its own status, if there
        // is one, becomes the result of the import.
        if (!statut) statut = ApresTransfertReussi();
      } else {
        // Declining the transfer counts as a cancellation, so the caller is told and the trace
        // window does not wait.
        annule = true;
      }
    }
  } catch (...) {
    terminer();
    throw;
  }
  terminer();
}

void TBaseDbXML::AvancerProgression() {
  IPatienceImport& patience = DonnerFichePatience();
  // Moves the gauge one step; in the window without a screen, the position stays at the maximum
  // once it is reached.
  patience.DefinirPosition(patience.Position() + 1);
}

}  // namespace korvale
