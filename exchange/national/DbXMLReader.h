#pragma once
// DbXMLReader: turns one XML file into records of the XML tables of a `TBaseDbXML`, as a SAX
// content handler (the file is never loaded as a tree).
//
// What an element means is declared, not written here: the file's class and the record classes
// declare associations (element name, node kind, record class) and the XML names of the fields.
// Node kinds: 0 unknown (a warning at its start and at its end; its content is read by the same
// reader), 1 root, 2 table (a child reader takes the events until the element ends), 3 record,
// 4 container, 5 field (a name of the current record class's fields), 7 table and record at once.
// Names are compared exactly (case-sensitive); an association wins over a field of the same name.
//
// An element's value is all its character data after its last child element, chunks added up
// as they come (entity references included); a text made only of blanks is empty. A field is
// read from an attribute of the record element or from a child element; given both, the later
// wins. Statuses met while reading (unknown tables, refused records, conversions) are traced and
// reading goes on.
//
// A file is read in two passes: the count of elements and attributes (the wait window's
// maximum), then the records. A file that cannot be parsed, that declares attributes or entities
// or refers to an outside DTD, or that holds more than a real national export does, gives
// "%s est corrompu : " and why, with the figure and the line ("eleves.xml est corrompu : plus de
// 256 attributs sur ELEVE \xE0 la ligne 12.", code 4); a refusal of the first pass keeps no record. What a real export holds is bounded
// (`Limites`): 200,000 elements directly inside one element (the records of one table: a large
// school's export holds a few thousand students), 256 attributes on one element, 64 levels, and
// `LimiteNoeuds` elements and attributes in all. The bounds are checked on the bytes as the
// first pass reads them, before the parser spends anything on them, so a hostile file is
// refused in seconds and within a few megabytes. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/national/BaseDbXML.h"
#include "exchange/national/UtilitairesSAX.h"

namespace korvale {

enum TGenreNoeud : uint8_t {
  gnInconnu = 0,
  gnRacine = 1,
  gnTable = 2,
  gnArticle = 3,
  gnConteneur = 4,
  gnChamp = 5,
  gnTableArticle = 7
};

struct TAssociationCleBaseDbXML {
  std::string Nom;
  TGenreNoeud Genre = gnInconnu;
  const TClasseArticleDbXML* Classe = nullptr;
};

// An event as the reader handles it: a start is the element with its attributes as children
// (name, value) in document order; an end is the element with its text as value.
struct TNoeudXML {
  std::string Nom, Valeur;
  std::vector<TNoeudXML> Fils;
  void AjouterFils(std::string nom, std::string valeur) { Fils.push_back({std::move(nom), std::move(valeur), {}}); }
  int32_t NombreFils() const { return static_cast<int32_t>(Fils.size()); }
  const TNoeudXML* DonnerFils(int32_t i) const {
    return i >= 0 && i < NombreFils() ? &Fils[static_cast<size_t>(i)] : nullptr;
  }
};

class TDbXMLReader : public TTraitementSax {
  KORVALE_CLASSE(TDbXMLReader, TTraitementSax)
  // The root reader takes only the base; a child takes its table, record class and parent.
  explicit TDbXMLReader(TBaseDbXML& base, TTableDbXML* table = nullptr, const TClasseArticleDbXML* classe = nullptr,
                        TDbXMLReader* parent = nullptr);
  ~TDbXMLReader() override;

  // Declaring (file and record classes).
  void DefinirNombreChamps(int32_t nombre) { nomsChamps_.assign(static_cast<size_t>(std::max(nombre, 0)), {}); }
  void DefinirNomChamp(int32_t i, const std::string& nom);
  void AjouterAssociation(const std::string& nom, TGenreNoeud genre, const TClasseArticleDbXML* classe = nullptr);
  void ViderAssociations();

  // Reads the file; none, or a status: the engine missing (code 4), or "%s est corrompu : " and
  // why (4).
  TErreurStatut* LireFichier(const std::string& nomFichier, const std::string& nomSchema = {});

  void DebutElement(const std::string& uri, const std::string& nomLocal, const std::string& nomQualifie,
                    const TAttributsSax& attributs) override;
  void FinElement(const std::string& uri, const std::string& nomLocal, const std::string& nomQualifie) override;
  void Caracteres(const std::string& texte) override;

  const std::string& NomRacine() const { return racine_; }
  const std::vector<TAssociationCleBaseDbXML>& Associations() const { return associations_; }
  // Most elements and attributes a file may hold.
  int32_t LimiteNoeuds = 4'000'000;
  TLimitesXml Limites{4'000'000, 256, 64, 200'000};

 private:
  TGenreNoeud DonnerGenreNoeud(const TNoeudXML& noeud, const TClasseArticleDbXML*& classe);
  void TraiterNoeud(const TNoeudXML& noeud, bool debut);
  TErreurStatut* OuvrirTable(const TNoeudXML& noeud, const TClasseArticleDbXML* classe);
  TErreurStatut* OuvrirTableArticle(const TNoeudXML& noeud, const TClasseArticleDbXML* classe);
  TDbXMLReader* CreerEnfant(const TNoeudXML& noeud, const TClasseArticleDbXML* classe, TErreurStatut*& statut);
  TErreurStatut* CommencerArticle(const TNoeudXML& noeud);
  TErreurStatut* AffecterChamp(const TNoeudXML& noeud);
  TErreurStatut* TerminerArticle();
  void LibererArticle();
  void TracerEtLiberer(TErreurStatut* statut);
  void LibererEnfants();

  TBaseDbXML& base_;
  TTableDbXML* table_ = nullptr;
  TDbXMLReader* parent_ = nullptr;
  std::vector<TDbXMLReader*> enfants_;
  TLecteurXML* lecteur_ = nullptr;
  std::vector<TAssociationCleBaseDbXML> associations_;
  std::vector<std::string> nomsChamps_;
  std::string racine_, texte_;
  int32_t profondeur_ = 0;
  TArticleDbXML* article_ = nullptr;
  bool articleInsere_ = false;  // in its table: fields are read into it, the table owns it
};

}  // namespace korvale
