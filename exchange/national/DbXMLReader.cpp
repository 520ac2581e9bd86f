/*
 * Reads an XML file into table records by handling parser events, without building a tree. The
 * root reader runs the parse; when an element stands for a table, it creates a child reader and
 * hands it the parser's events until that element ends. Each reader holds at most one current
 * record, and its fields are converted as their attributes or end tags arrive. Associations and
 * field names must be declared on the root before `LireFichier`, while a child gets them from its
 * record class in its constructor. Statuses met on the way are traced and freed, so one bad record
 * does not stop the file.
 */
#include "exchange/national/DbXMLReader.h"

#include <algorithm>
#include <filesystem>

#include "foundation/system/BCFile.h"
#include "foundation/text/FormatTexte.h"

namespace korvale {

namespace {

std::string NomSansDossierDbXML(const std::string& nomFichier) {
  return std::filesystem::path(nomFichier).filename().string();
}

// Whether the accumulated text holds anything but blanks.
bool TexteNonBlancDbXML(const std::string& texte) {
  return std::any_of(texte.begin(), texte.end(), [](char c) { return static_cast<uint8_t>(c) > 0x20; });
}

// "%s est corrompu." followed by why: the rule broken, its figure and its line.
std::string TexteFichierCorrompu(const std::string& nom, std::string raison) {
  while (!raison.empty() && (raison.back() == '.' || raison.back() == ' ')) raison.pop_back();
  if (raison.empty()) raison = "lecture interrompue";
  return FormaterTexte("%s est corrompu : %s.", {nom, raison});
}

}  // namespace

TDbXMLReader::TDbXMLReader(TBaseDbXML& base, TTableDbXML* table, const TClasseArticleDbXML* classe,
                           TDbXMLReader* parent)
    : base_(base), table_(table), parent_(parent) {
  if (!parent_) return;
  // A child borrows the parser of its parent, which lets it pass the events on to children of its
  // own.
  lecteur_ = parent_->lecteur_;
  // The element that opens a child has already started when the child is made, so its depth begins
  // at 1 and reaches 0 at that element's end.
  profondeur_ = 1;
  LimiteNoeuds = parent_->LimiteNoeuds;
  if (classe) {
    classe->DeclarerAssociations(*this);
    classe->DeclarerChamps(*this);
  }
  parent_->enfants_.push_back(this);
  // Copied after the declarations, so the root name of the file replaces one that the record class
  // may have declared.
  racine_ = parent_->racine_;
}

TDbXMLReader::~TDbXMLReader() {
  LibererEnfants();
  if (parent_) {
    // Leaving the parent's list here is what lets `LibererEnfants` loop until the list is empty,
    // and keeps the parent from freeing this reader twice.
    auto& freres = parent_->enfants_;
    freres.erase(std::remove(freres.begin(), freres.end(), this), freres.end());
  }
  LibererArticle();
}

void TDbXMLReader::LibererEnfants() {
  while (!enfants_.empty()) enfants_.back()->Free();
}

void TDbXMLReader::DefinirNomChamp(int32_t i, const std::string& nom) {
  // The number of fields has to be set first: a name for an index outside the list is ignored.
  if (i >= 0 && static_cast<size_t>(i) < nomsChamps_.size()) nomsChamps_[static_cast<size_t>(i)] = nom;
}

void TDbXMLReader::AjouterAssociation(const std::string& nom, TGenreNoeud genre, const TClasseArticleDbXML* classe) {
  associations_.push_back({nom, genre, classe});
  if (genre == gnRacine) racine_ = nom;
}

void TDbXMLReader::ViderAssociations() {
  associations_.clear();
  nomsChamps_.clear();
}

TErreurStatut* TDbXMLReader::LireFichier(const std::string& nomFichier, const std::string&) {
  std::string erreur;
  // The parser belongs to this call; `lecteur_` only borrows it and is reset before returning.
  TPossede<TLecteurXML> lecteur = TUtilitairesSAX::DonnerLecteurXML(TUtilitairesSAX::kVendeurGenerique, erreur);
  base_.DateFichier = TFile::DonnerDate(nomFichier);
  if (!lecteur) return CreerStatut(erreur, kStatutErreur);
  const std::string nom = NomSansDossierDbXML(nomFichier);
  IPatienceImport& patience = base_.DonnerFichePatience();
  TPossede<TGestionnaireErreurSax> erreurs(Creer<TGestionnaireErreurSax>());
  lecteur->DefinirGestionnaireErreur(erreurs.get());
  lecteur_ = lecteur.get();
  lecteur->Limites = Limites;
  patience.DefinirPosition(0);
  patience.DefinirMessage(FormaterTexte("Ouverture du fichier %s. Patientez...", {nom}));
  TErreurStatut* statut = nullptr;
  try {
    // The first pass only counts. Its total serves both to refuse an oversized file and to scale
    // the progress bar.
    TPossede<TCompteurNoeuds> compteur(Creer<TCompteurNoeuds>());
    lecteur->DefinirGestionnaireContenu(compteur.get());
    lecteur->Analyser(nomFichier);
    lecteur->DefinirGestionnaireContenu(nullptr);
    // A document larger than any national file is refused before a record is made.
    if (compteur->Total > LimiteNoeuds)
      throw ESAXParseException(FormaterTexte("plus de %d \xE9l\xE9ments et attributs", {LimiteNoeuds}), nomFichier, 0, 0);
    patience.DefinirMessage(FormaterTexte("Lecture du fichier %s", {nom}));
    patience.DefinirMaximum(compteur->Total);
    lecteur->DefinirGestionnaireContenu(this);
    lecteur->Analyser(nomFichier);
  } catch (const std::exception& e) {
    // Parse errors and the refusal above end in the same status. Records inserted before an error
    // in the second pass are not removed here.
    statut = CreerStatut(TexteFichierCorrompu(nom, e.what()), kStatutErreur);
  }
  lecteur->DefinirGestionnaireContenu(nullptr);
  lecteur->DefinirGestionnaireErreur(nullptr);
  // Readers of tables left open by a stopped parse go with it.
  LibererEnfants();
  LibererArticle();
  lecteur_ = nullptr;
  // A stopped parse can leave text and depth behind; resetting them lets the reader start another
  // file from nothing.
  texte_.clear();
  Profondeur = 0;
  // Progress moves at each element's end and for the attributes of accepted records only, so it
  // may stop short of the total and is completed here.
  if (!statut) patience.DefinirPourcentage(100);
  return statut;
}

void TDbXMLReader::DebutElement(const std::string& uri, const std::string& nomLocal, const std::string& nomQualifie,
                                const TAttributsSax& attributs) {
  TTraitementSax::DebutElement(uri, nomLocal, nomQualifie, attributs);
  TNoeudXML noeud{nomLocal, {}, {}};
  for (const TAttributSax& a : attributs) noeud.AjouterFils(a.NomLocal, a.Valeur);
  // Text gathered before a child element is dropped here: in <A>x<B/>y</A> the value of A is "y".
  texte_.clear();
  TraiterNoeud(noeud, true);
  // Counted even when `TraiterNoeud` has just handed the events to a child; `FinElement` makes up
  // for it when that child ends.
  if (parent_) ++profondeur_;
}

void TDbXMLReader::FinElement(const std::string& uri, const std::string& nomLocal, const std::string& nomQualifie) {
  TTraitementSax::FinElement(uri, nomLocal, nomQualifie);
  base_.AvancerProgression();
  if (parent_) --profondeur_;
  const bool termine = parent_ && profondeur_ == 0;
  TDbXMLReader* traitant = this;
  if (termine) {
    traitant = parent_;
    // The parent counted this element's start, but its end came to the child. A parent at depth 1
    // goes to 2 when it opens the child and returns to 1 here. The root keeps no depth.
    if (traitant->parent_) --traitant->profondeur_;
  }
  // Text with any visible character is kept whole, surrounding blanks included.
  const TNoeudXML noeud{nomLocal, TexteNonBlancDbXML(texte_) ? texte_ : std::string(), {}};
  texte_.clear();
  // The parent handles the end while this reader still exists, because the end of a
  // table-and-record element has to finish the record held by the child.
  traitant->TraiterNoeud(noeud, false);
  if (termine) {
    // The element that opened this reader ends: the parent takes the events back and this
    // reader goes (leaving the parent's list). Nothing of this object is touched after.
    if (lecteur_) lecteur_->DefinirGestionnaireContenu(parent_);
    Free();
  }
}

void TDbXMLReader::Caracteres(const std::string& texte) { texte_ += texte; }

// Serves elements and record attributes alike. `classe` is set only when an association matches,
// and stays null for fields and unknown names.
TGenreNoeud TDbXMLReader::DonnerGenreNoeud(const TNoeudXML& noeud, const TClasseArticleDbXML*& classe) {
  classe = nullptr;
  for (const TAssociationCleBaseDbXML& a : associations_)
    if (a.Nom == noeud.Nom) {
      classe = a.Classe;
      return a.Genre;
    }
  if (!noeud.Nom.empty() && std::find(nomsChamps_.begin(), nomsChamps_.end(), noeud.Nom) != nomsChamps_.end())
    return gnChamp;
  base_.Tracer(1,
               table_ ? FormaterTexte("Table %s = Noeud %s non connu", {table_->Classe.Nom(), noeud.Nom})
                      : FormaterTexte("Noeud %s non connu", {noeud.Nom}),
               false);
  return gnInconnu;
}

// Takes ownership of the status, so callers must not use it afterwards.
void TDbXMLReader::TracerEtLiberer(TErreurStatut* statut) {
  if (!statut) return;
  base_.TracerResultat(statut);
  statut->Free();
}

// Starts open tables and records; ends finish records and set fields, whose text is complete only
// then. Roots, containers and unknown nodes fall through without effect, and their children come
// to the same reader.
void TDbXMLReader::TraiterNoeud(const TNoeudXML& noeud, bool debut) {
  const TClasseArticleDbXML* classe = nullptr;
  const TGenreNoeud genre = DonnerGenreNoeud(noeud, classe);
  TErreurStatut* statut = nullptr;
  if (debut) {
    if (genre == gnTable) statut = OuvrirTable(noeud, classe);
    else if (genre == gnArticle) statut = CommencerArticle(noeud);
    else if (genre == gnTableArticle) statut = OuvrirTableArticle(noeud, classe);
  } else if (genre == gnArticle) {
    if (article_) {
      statut = TerminerArticle();
      LibererArticle();
    }
  } else if (genre == gnChamp) {
    statut = AffecterChamp(noeud);
  } else if (genre == gnTableArticle && !enfants_.empty()) {
    // The parent gets no events while a child is reading, so the child in the list is the one
    // whose element is ending.
    TDbXMLReader* enfant = enfants_.front();
    statut = enfant->TerminerArticle();
    enfant->LibererArticle();
  }
  TracerEtLiberer(statut);
}

TDbXMLReader* TDbXMLReader::CreerEnfant(const TNoeudXML& noeud, const TClasseArticleDbXML* classe,
                                        TErreurStatut*& statut) {
  TTableDbXML* table = base_.DonnerTable(classe);
  if (!table) {
    const std::string message = FormaterTexte("La Table %s n'est pas ouverte", {noeud.Nom});
    base_.Tracer(2, message, false);
    statut = CreerStatut(message, kStatutErreurTracee);
    return nullptr;
  }
  // The new reader adds itself to the list of its parent, which frees it if the parse stops before
  // its element ends.
  return Creer<TDbXMLReader>(base_, table, classe, this);
}

TErreurStatut* TDbXMLReader::OuvrirTable(const TNoeudXML& noeud, const TClasseArticleDbXML* classe) {
  TErreurStatut* statut = nullptr;
  // With no table, `CreerEnfant` is called only for its trace and status. No child takes over, and
  // the element's content stays with this reader.
  if (!base_.DonnerTable(classe)) return CreerEnfant(noeud, classe, statut), statut;
  // Only the root reader announces a table, so tables nested in records do not fill the trace.
  if (!table_) base_.Tracer(0, FormaterTexte("Lecture des donn\xE9" "es %s.", {noeud.Nom}), true);
  TDbXMLReader* enfant = CreerEnfant(noeud, classe, statut);
  if (enfant && lecteur_) lecteur_->DefinirGestionnaireContenu(enfant);
  return statut;
}

TErreurStatut* TDbXMLReader::OuvrirTableArticle(const TNoeudXML& noeud, const TClasseArticleDbXML* classe) {
  TErreurStatut* statut = nullptr;
  TDbXMLReader* enfant = CreerEnfant(noeud, classe, statut);
  if (!enfant) return statut;
  // The child creates its record from this element's attributes before it receives events. If the
  // record is refused the child still takes over, and the fields inside are left out.
  statut = enfant->CommencerArticle(noeud);
  if (lecteur_) lecteur_->DefinirGestionnaireContenu(enfant);
  return statut;
}

TErreurStatut* TDbXMLReader::CommencerArticle(const TNoeudXML& noeud) {
  if (!table_) return nullptr;
  // Lets go of a record whose end was not seen, before the pointer is replaced.
  LibererArticle();
  article_ = table_->Classe.CreerArticle();
  // The parent is the record open in the parent reader at this moment, or null when there is none.
  article_->Parent = parent_ ? parent_->article_ : nullptr;
  article_->Base = &base_;
  TErreurStatut* statut = article_->LierAuParent();
  // The link to the parent comes before the insertion, and a refusal there keeps the record out of
  // the table. `article_` stays set but not inserted, so its fields are skipped and
  // `LibererArticle` frees it.
  if (!statut) {
    article_->AffecterNoeudRacine(racine_);
    if (TErreurStatut* refus = table_->Inserer(article_))
      statut = TErreurStatut::CreerDepuisSystemeBaseDeDonnees(refus, kStatutErreur);
    else
      articleInsere_ = true;
  }
  if (!statut) {
    for (const TNoeudXML& attribut : noeud.Fils) {
      base_.AvancerProgression();
      const TClasseArticleDbXML* classe = nullptr;
      if (DonnerGenreNoeud(attribut, classe) == gnChamp)
        TracerEtLiberer(AffecterChamp(attribut));
      else
        base_.Tracer(1, FormaterTexte("Attribut non g\xE9r\xE9 %s", {attribut.Nom}), false);
    }
  }
  return statut;
}

TErreurStatut* TDbXMLReader::AffecterChamp(const TNoeudXML& noeud) {
  // The position of the name is the field index: with names {"A", "B"}, node "B" converts field 1.
  // Undeclared fields have empty names, so an empty node name must not be searched.
  const auto it = noeud.Nom.empty() ? nomsChamps_.end() : std::find(nomsChamps_.begin(), nomsChamps_.end(), noeud.Nom);
  if (it == nomsChamps_.end()) {
    base_.Tracer(1, FormaterTexte("Champ sans correspondant %s", {noeud.Nom}), false);
    return nullptr;
  }
  // A field needs a record in its table: one outside any record, or of a refused record, is
  // left out.
  if (!article_ || !articleInsere_) {
    base_.Tracer(1, FormaterTexte("Champ %s hors article", {noeud.Nom}), false);
    return nullptr;
  }
  TErreurStatut* statut = article_->Convertir(static_cast<int32_t>(it - nomsChamps_.begin()), noeud.Valeur);
  // The table is told of the change after each converted field, since the record was inserted
  // before its fields were read.
  if (!statut)
    if (TErreurStatut* refus = table_->Modifier(article_))
      statut = TErreurStatut::CreerDepuisSystemeBaseDeDonnees(refus, kStatutErreur);
  return statut;
}

TErreurStatut* TDbXMLReader::TerminerArticle() { return article_ ? article_->ApresLecture() : nullptr; }

void TDbXMLReader::LibererArticle() {
  // An inserted record belongs to its table, so only the pointer is dropped; one that was never
  // inserted is freed.
  if (article_ && !articleInsere_) article_->Free();
  article_ = nullptr;
  articleInsere_ = false;
}

}  // namespace korvale
