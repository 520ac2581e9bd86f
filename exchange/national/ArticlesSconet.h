#pragma once
// ArticlesSconet: the records of the SCONET "BEE" files, declared as data and read by one engine.
// The engine serves every family of XML records declared the same way (the STS-Web file's too:
// ArticlesStsWeb.h): a family is its class-name prefix and its table of descriptions.
//
// Each record class (`TArticleDbSconetBEE` followed by its group and element: "EleveEleve",
// "NomencMEF" ...) is one `TDescriptionArticleSconet`: its record element (none for a class read
// through a table-and-record element), the tables nested in it, its key and second index, its
// fields (XML name, property, type, linked class and whether a missing link is an error), how it
// is tied to the enclosing record and whether it hands its address to the students or persons
// that name it. `ClasseArticleSconet(nom)` gives the class object the reader and the base use;
// every operation of the family (`DeclarerAssociations`, `DeclarerChamps`, `Convertir`, the
// key, `LierAuParent`, `ApresLecture`) is the engine's.
//
// Values: field 0 is `NumeroArticleTableXi`; fields 1 to n are texts (right-trimmed where
// said), dates, reals, Booleans, cardinals or links (the record found by code in the linked
// table, none when missing: the status is then a warning 136, or an error 132 for the links
// marked so). A link is never created by the reading.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exchange/national/BaseDbXML.h"
#include "exchange/national/DbXMLReader.h"

namespace korvale {

inline constexpr const char* kPrefixeArticleSconet = "TArticleDbSconetBEE";

// `Entier`: signed, -1 for a text that is not a non-negative number; `Liste`: records that join
// the list of their enclosing record (filled by the program, see `ListeParent`).
enum class TTypeChampSconet : uint8_t { Texte, Date, Reel, Booleen, Cardinal, Lien, Entier, Liste };

struct TChampSconet {
  const char* Xml;  // none: filled by the program, not read
  const char* Propriete;
  TTypeChampSconet Type = TTypeChampSconet::Texte;
  const char* ClasseLiee = nullptr;  // for links: the class name without the prefix
  bool LienErreur = false;  // a missing linked record is an error (132), else a warning (136)
  bool Rogne = false;  // the text is right-trimmed first
};

// Field rows as the families write them.
namespace champs_xml {
inline TChampSconet Txt(const char* xml, const char* propriete) { return {xml, propriete}; }
inline TChampSconet TxtRogne(const char* xml, const char* propriete) {
  return {xml, propriete, TTypeChampSconet::Texte, nullptr, false, true};
}
inline TChampSconet Dat(const char* xml, const char* propriete) { return {xml, propriete, TTypeChampSconet::Date}; }
inline TChampSconet Ree(const char* xml, const char* propriete) { return {xml, propriete, TTypeChampSconet::Reel}; }
// A link: a missing record warns, or is an error with `erreur`.
inline TChampSconet Lie(const char* xml, const char* propriete, const char* classe, bool erreur = false,
                        bool rogne = false) {
  return {xml, propriete, TTypeChampSconet::Lien, classe, erreur, rogne};
}
// A field the program fills, not read from the file.
inline TChampSconet Prog(const char* propriete, TTypeChampSconet type, const char* classe = nullptr) {
  return {nullptr, propriete, type, classe};
}
}  // namespace champs_xml

// How a record is tied to the record of the enclosing element when it is made.
enum class TLiaisonSconet : uint8_t {
  Aucune,
  Structure,  // `Structure` := the enclosing division or group, `EstGroupe` := a group (the
              // family's `ClasseGroupe`)
  Groupe,  // `Groupe` := the enclosing group
  Parent,  // the property `ProprieteParent` := the enclosing record
  Academie,  // `NumeroAcademie` := the enclosing academy's record number
  Eleve,  // `Eleve` := the enclosing student
  EleveParIdTrace,  // `Eleve` := the student named by the enclosing record, the warning traced
  EleveParIdRendu,  // the same, the warning given back
};

// Whose address a record is when it ends.
enum class TAdressesSconet : uint8_t { Aucune, Eleves, Personnes };

struct TImbriqueSconet {
  const char* Element;
  TGenreNoeud Genre;
  const char* Classe;  // none: an element the reader knows without records of its own
};

struct TDescriptionArticleSconet;
class TClasseArticleSconet;

// A family of record classes: the prefix of their class names, their descriptions (in transfer
// order) and the class whose records are groups for the `Structure` link.
struct TFamilleArticlesDbXML {
  const char* Prefixe;
  const char* ClasseGroupe;
  const std::vector<TDescriptionArticleSconet>& (*Descriptions)();
  // The class of that name (without the prefix); an unknown name raises `Exception`.
  const TClasseArticleSconet& Classe(const std::string& nom) const;
};
const TFamilleArticlesDbXML& FamilleArticlesSconet();

struct TDescriptionArticleSconet {
  const char* Nom;  // without the prefix
  const char* ElementArticle;  // kind 3; none for a class read through a kind-7 element
  std::vector<TImbriqueSconet> Imbriques;
  const char* IndexCle;  // the key index (key operations on `ChampCle`); none: no key
  int32_t ChampCle;
  const char* IndexSecond;  // another index, without key operations
  int32_t ChampSecond;
  std::vector<TChampSconet> Champs;  // fields 1 to n
  TLiaisonSconet Liaison = TLiaisonSconet::Aucune;
  TAdressesSconet Adresses = TAdressesSconet::Aucune;
  int32_t ChampRacine = 0;  // the field given the root element's name
  const char* ProprieteParent = nullptr;  // with the `Parent` link: the field set
  const char* ListeParent = nullptr;  // a list field of the enclosing record this record joins
  const TFamilleArticlesDbXML* Famille = nullptr;  // set by the family (none: SCONET)
};

// The 41 descriptions, in transfer order.
const std::vector<TDescriptionArticleSconet>& DescriptionsArticlesSconet();

class TClasseArticleSconet : public TClasseArticleDbXML {
 public:
  explicit TClasseArticleSconet(const TDescriptionArticleSconet& description) : Description(description) {}
  std::string Nom() const override { return std::string(Famille().Prefixe) + Description.Nom; }
  const TFamilleArticlesDbXML& Famille() const {
    return Description.Famille ? *Description.Famille : FamilleArticlesSconet();
  }
  TArticleDbXML* CreerArticle() const override;
  void DeclarerAssociations(TDbXMLReader& lecteur) const override;
  void DeclarerChamps(TDbXMLReader& lecteur) const override;
  int32_t ChampCle() const override { return Description.IndexCle ? Description.ChampCle : 0; }
  int32_t IndexCle() const override { return Description.IndexCle ? 2 : 0; }
  void DeclarerIndex(TTableDbXML& table) const override;
  // Every class built on a description stands for the family's class of that description.
  const TClasseArticleDbXML* Origine() const override;
  // The text searched in the key index for a key read from a file (a numeric key as its value).
  std::string CleDeRecherche(const std::string& texte) const;
  // The number of the field of that property (0 when none).
  int32_t NumeroChamp(const std::string& propriete) const;
  const TDescriptionArticleSconet& Description;
};

// A product's record class: the family's description, records of the product's class `A` (a
// `TArticleDbSconet` that adds its `TransfererDansBase`).
template <class A>
class TClasseArticleSconetProduit : public TClasseArticleSconet {
 public:
  using TClasseArticleSconet::TClasseArticleSconet;
  TArticleDbXML* CreerArticle() const override { return new A(*this); }
};

// The class of that name (without the prefix); an unknown name raises `Exception`.
const TClasseArticleSconet& ClasseArticleSconet(const std::string& nom);

// The text without its trailing blanks and control characters (the fields marked `Rogne`).
std::string RognerDroiteSconet(std::string texte);

// A value of a SCONET record.
struct TValeurSconet {
  std::string Texte;
  TDateTime Date = 0;
  double Reel = 0;
  bool Booleen = false;
  uint32_t Cardinal = 0;
  int32_t Entier = 0;
  TArticleDbXML* Lien = nullptr;
  std::vector<TArticleDbXML*> Liste;  // records owned by their own tables
};

class TArticleDbSconet : public TArticleDbXML {
  KORVALE_CLASSE(TArticleDbSconet, TArticleDbXML)
  explicit TArticleDbSconet(const TClasseArticleSconet& classe);

  TErreurStatut* LierAuParent() override;
  void AffecterNoeudRacine(const std::string& racine) override;
  TErreurStatut* Convertir(int32_t champ, const std::string& texte) override;
  TErreurStatut* ApresLecture() override;
  std::string DonnerTexteChamp(int32_t champ) const override;

  const TClasseArticleSconet& ClasseSconet() const { return static_cast<const TClasseArticleSconet&>(Classe); }
  // The value of a field by its property name (an unknown name raises `Exception`).
  const TValeurSconet& Valeur(const std::string& propriete) const;
  TValeurSconet& Valeur(const std::string& propriete);

 private:
  TErreurStatut* LierEleveParId(bool tracer);
  // The value of field `champ` (from 1): an empty one while none was written.
  const TValeurSconet& ValeurChamp(size_t champ) const;
  // The same, to write: the values of all the fields are made at the first one written, once
  // (a reference stays good for the record's life). A record given no value keeps none, so
  // 200,000 empty students no longer hold 600 MB of empty values.
  TValeurSconet& ValeurChampEcrite(size_t champ);
  std::unique_ptr<TValeurSconet[]> valeurs_;
};

}  // namespace korvale
