/*
 * Does the table work behind the generated entity orders, driven by parameter descriptions and the
 * table's own field descriptions instead of code per entity. Around the wire, reference parameters
 * are converted in place and models pass through the stream as file records. During processing,
 * parameters are copied into a memory record, the model's references and unique key are checked,
 * and the table's current record is created, changed or deleted. These steps share the table's
 * current record and position, so callers load or fill it first. Failures are raised as codes,
 * which TraiterAvecCodes turns into a result.
 */
#include "domain/orders/OrdresEntite.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "foundation/objects/Exception.h"
#include "foundation/objects/Flux.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXi.h"
#include "network/orders/ComportementCS.h"

namespace korvale::ordres_entite {

namespace {

struct TTypePublieEntite {
  const char* Nom;
  uint8_t Genre;
};
// A reference is published exactly like a plain Cardinal, so the published type alone does not
// tell that its value is converted for the wire.
TTypePublieEntite TypePublie(TTypeParametreEntite type) {
  switch (type) {
    case TTypeParametreEntite::Texte: return {"String", tkLString};
    case TTypeParametreEntite::Reference:
    case TTypeParametreEntite::Cardinal: return {"Cardinal", tkInteger};
    case TTypeParametreEntite::Entier: return {"Integer", tkInteger};
    case TTypeParametreEntite::Booleen: return {"Boolean", tkEnumeration};
    case TTypeParametreEntite::Reel: return {"Real", tkFloat};
    case TTypeParametreEntite::DateHeure: return {"TDateTime", tkFloat};
  }
  // Reached only by a value outside the enumeration, since each enumerator returns above.
  return {"Cardinal", tkInteger};
}

// Null covers three cases: no field (a negative index such as AUCUN_CHAMP), an index past the
// table's fields, and a field that names no table.
const TTableDomaine* TableReferenceeEntite(const TTableDomaine& table, int16_t champ) {
  if (champ < 0 || size_t(champ) >= table.Description().Champs.size()) return nullptr;
  const char* extension = table.Description().Champs[size_t(champ)].Nature.TableReferencee;
  return extension ? DonnerTableDomaine(extension) : nullptr;
}

}  // namespace

namespace {
// The extension a kind-dependent reference parameter's other parameter selects (null: none).
const char* ExtensionSelon(TSerializable& ordre, const TParametreEntite& p) {
  // The selecting parameter is cut to its low byte, so 258 would select like 2.
  return p.TableSelon(static_cast<uint8_t>(ordre.LireParametreInteger(p.ParametreTable)));
}
}  // namespace

const TTableDomaine* TableReferencee(TSerializable& ordre, const TTableDomaine& table, const TParametreEntite& p) {
  // The selector wins over Table and Champ: when its value names no table the answer is null,
  // without falling back on the field's table.
  if (p.TableSelon != nullptr) {
    const char* extension = ExtensionSelon(ordre, p);
    return extension != nullptr ? DonnerTableDomaine(extension) : nullptr;
  }
  return p.Table != nullptr ? DonnerTableDomaine(p.Table) : TableReferenceeEntite(table, p.Champ);
}

TTableDomaine& Table(const char* extension) {
  TTableDomaine* table = DonnerTableDomaine(extension);
  if (table == nullptr) throw std::logic_error(std::string("Ordres de l'entit\xE9 : table ") + extension + " absente");
  return *table;
}

TNetXi* TableObjet(const char* extension) { return Table(extension).Table(); }

// Index follows list position: with premier at 2, the third entry becomes parameter 4. Reordering
// a list therefore renumbers the published parameters, and code that sets them by index must
// follow.
void ListerParametres(TTableProprietes& table, std::span<const TParametreEntite> parametres, int32_t premier) {
  for (size_t i = 0; i < parametres.size(); ++i) {
    const TTypePublieEntite type = TypePublie(parametres[i].Type);
    FusionnerProprietes(table, {{parametres[i].Nom, type.Nom, type.Genre, nullptr, premier + int32_t(i), true}});
  }
}

void EcrireDansArticle(TSerializable& ordre, int32_t index, const TParametreEntite& p, const TTableDomaine& table,
                       uint8_t* article) {
  // A parameter that sets no field is skipped without error; hooks such as PreparerModele can
  // still read it from the order.
  if (p.Champ < 0 || size_t(p.Champ) >= table.Description().Champs.size()) return;
  const TChampTable& c = table.Description().Champs[size_t(p.Champ)];
  uint8_t* m = article + c.Offset;
  // Values are staged in little-endian order in eight zeroed bytes, so a narrow field receives the
  // low bytes: the Integer 3 becomes 03 in a one-byte field and 03 00 in a two-byte one.
  uint8_t octets[8] = {};
  switch (p.Type) {
    case TTypeParametreEntite::Texte: {
      const std::string texte = ordre.LireParametreString(index);
      // One byte of the field holds the length, so a field 31 bytes wide keeps at most 30
      // characters. The width must be 1 to 256 for this subtraction and the length byte to hold.
      const size_t n = std::min<size_t>(texte.size(), c.Largeur - 1u);
      // Clearing the whole field keeps the tail of a longer former text out of the record.
      std::memset(m, 0, c.Largeur);
      m[0] = static_cast<uint8_t>(n);
      std::memcpy(m + 1, texte.data(), n);
      return;
    }
    case TTypeParametreEntite::Reference:
    case TTypeParametreEntite::Cardinal:
      octets_le::EcrireU32(octets, ordre.LireParametreCardinal(index));
      break;
    case TTypeParametreEntite::Entier:
      octets_le::EcrireU32(octets, static_cast<uint32_t>(ordre.LireParametreInteger(index)));
      break;
    case TTypeParametreEntite::Booleen:
      octets[0] = ordre.LireParametreBooleen(index) ? 1 : 0;
      break;
    case TTypeParametreEntite::Reel:
      octets_le::EcrireDouble(octets, ordre.LireParametreReal(index));
      break;
    case TTypeParametreEntite::DateHeure:
      octets_le::EcrireDouble(octets, ordre.LireParametreDateTime(index));
      break;
  }
  std::memset(m, 0, c.Largeur);
  std::memcpy(m, octets, std::min<size_t>(c.Largeur, sizeof octets));
}

// Replaces values where they stand, so a second call in the same direction would convert values
// already converted. A failure does not stop the loop: the remaining parameters are still
// converted, and the failed one is left at 0.
bool ConvertirReferences(TSerializable& ordre, std::span<const TParametreEntite> parametres, int32_t premier,
                         const TTableDomaine& table, bool versIdents) {
  bool ok = true;
  for (size_t i = 0; i < parametres.size(); ++i) {
    if (parametres[i].Type != TTypeParametreEntite::Reference) continue;
    const int32_t index = premier + int32_t(i);
    const uint32_t valeur = ordre.LireParametreCardinal(index);
    if (parametres[i].TableSelon != nullptr) {
      const char* extension = ExtensionSelon(ordre, parametres[i]);
      if (extension == nullptr) continue;  // no record: the value as it stands
      if (valeur == 0) {
        ok = false;
        continue;
      }
      const TTableDomaine* t = DonnerTableDomaine(extension);
      if (t == nullptr || t->Xi() == nullptr) continue;  // not served yet: the ident kept
    }
    // In an ordinary reference 0 means no record and is valid, unlike the selector case above,
    // where 0 fails once a table is selected.
    if (valeur == 0) continue;
    const int16_t champ = parametres[i].Champ;
    // Values the field's nature keeps as they are travel unchanged in both directions. The test
    // applies only when the field itself determines the table, and the bounds checks must come
    // before the field is indexed.
    if (parametres[i].Table == nullptr && parametres[i].TableSelon == nullptr && champ >= 0 &&
        size_t(champ) < table.Description().Champs.size() &&
        EstValeurGardee(table.Description().Champs[size_t(champ)].Nature, valeur))
      continue;
    const TTableDomaine* referencee = TableReferencee(ordre, table, parametres[i]);
    const uint32_t converti =
        referencee == nullptr ? 0 : versIdents ? referencee->DonnerIdent(valeur) : referencee->DonnerReference(valeur);
    ordre.EcrireParametreCardinal(index, converti);
    ok = ok && converti != 0;
  }
  return ok;
}

TResultat* ExecuterIci(TOrdreReseau* ordre) {
  TResultat* resultat = ordre->Executer(Comportement<TComportementLocal>());
  ordre->Free();
  return resultat;
}

void CreerArticleCourant(TTableDomaine& table) {
  TNetXi* objet = table.Table();
  if (objet == nullptr) LeverExceptionResultatParCode(5, 0xFFFFFFFFu);
  uint8_t* article = table.Article();
  // Checked before the header bytes or the counter are touched, so a refusal here leaves nothing
  // to undo. No record number exists yet: 0 is passed, where a change passes the current number.
  if (!table.SontValeursPermises(article, 0)) LeverExceptionResultatParCode(5, 0xFFFFFFFFu);
  octets_le::EcrireU32(article, 0);
  // A table that numbers its records itself gives the ident; otherwise it is taken from the
  // base's counter first and given back when the creation fails.
  const bool compteurDeBase = !table.Description().NumerotationAutomatique;
  // The ident sits in bytes 4 to 7. With the counter at 41, it becomes 42 and 42 is written; a
  // failed creation brings it back to 41, so no ident is lost.
  if (compteurDeBase) octets_le::EcrireU32(article + 4, static_cast<uint32_t>(++table.Compteur()));
  // The table object answers null on success; anything else is a failure, here and in the change
  // and deletion below.
  if (objet->CreerArticleCourant() != nullptr) {
    if (compteurDeBase) --table.Compteur();
    LeverExceptionResultatParCode(5, 0xFFFFFFFFu);
  }
  SignalerBaseModifiee();
}

void ModifierArticleCourant(TTableDomaine& table) {
  const uint32_t numero = table.NumeroCourant();
  TNetXi* objet = table.Table();
  if (!table.SontValeursPermises(table.Article(), numero)) {
    // The refused values are already in the shared record buffer; reading the record again
    // discards them.
    RelireArticleCourantXi(table.Xi());
    LeverExceptionResultatParCode(4, numero);
  }
  if (objet == nullptr || objet->ModifierArticleCourant() != nullptr) LeverExceptionResultatParCode(4, numero);
  SignalerBaseModifiee();
}

void DetruireArticleCourant(TTableDomaine& table) {
  const uint32_t numero = table.NumeroCourant();
  TNetXi* objet = table.Table();
  // The deletion rules of the references to the record, as the engine's deletion applies them.
  if (objet == nullptr || EstSuppressionRefusee(table.Description().Extension, numero))
    LeverExceptionResultatParCode(9, numero);
  LibererReferences(table.Description().Extension, numero);
  // The record is read again by number because the deletion acts on the current record, which the
  // reference handling may have changed.
  if (!LireArticleXi(table.Xi(), numero) || objet->DetruireArticleCourant() != nullptr)
    LeverExceptionResultatParCode(9, numero);
  SignalerBaseModifiee();
}

void VerifierReferencesModele(const TTableDomaine& table, const uint8_t* modele) {
  // `modele` is a whole memory record of the table (the order's model, checked for its size):
  // its reference fields are read at their offsets.
  const auto& champs = table.Description().Champs;
  for (size_t i = 0; i < champs.size(); ++i) {
    if (champs[i].Nature.Genre != TGenreChamp::Reference) continue;
    const uint32_t numero = octets_le::LireU32(modele + champs[i].Offset);
    const TTableDomaine* referencee = TableReferenceeEntite(table, int16_t(i));
    // Zero and kept values pass; any other number needs a known table in which that record exists.
    if (numero != 0 && !EstValeurGardee(champs[i].Nature, numero) && (referencee == nullptr || !referencee->Existe(numero)))
      LeverExceptionResultatParCode(11, numero);
  }
}

void VerifierCleUnique(const TTableDomaine& table, int32_t cle, const uint8_t* modele) {
  // A successful search leaves the table on the duplicate, which is how NumeroCourant gives its
  // number. Callers guard the position beforehand.
  if (table.Rechercher(cle, modele)) LeverExceptionResultatParCode(37, table.NumeroCourant());
}

void EcrireModele(IFormatter& formatter, const TTableDomaine& table, const std::vector<uint8_t>& modele, bool& erreur) {
  std::vector<uint8_t> fichier(table.DispositionCourante().Taille, 0);
  // The size is tested first, so a model of the wrong size is never converted. The flag is only
  // ever raised, and a full-size file record is still written, which keeps the reader's byte count
  // right.
  if (modele.size() != table.Description().TailleMemoire || !table.ArticleVersFichier(modele.data(), fichier.data()))
    erreur = true;
  TFlux* flux = formatter.DonnerFlux();
  const int32_t n = static_cast<int32_t>(fichier.size());
  // The literal is split because a hex escape would otherwise take the following c as one more
  // digit.
  if (flux == nullptr || flux->Ecrire(fichier.data(), n) != n) throw EWriteError("Erreur d'\xE9" "criture du mod\xE8le");
}

void LireModele(IFormatter& formatter, const TTableDomaine& table, std::vector<uint8_t>& modele, bool& erreur) {
  std::vector<uint8_t> fichier(table.DispositionCourante().Taille, 0);
  TFlux* flux = formatter.DonnerFlux();
  const int32_t n = static_cast<int32_t>(fichier.size());
  if (flux == nullptr) throw EReadError("Erreur de lecture du mod\xE8le");
  if (flux->Lire(fichier.data(), n) != n) {
    // A model shorter than the table's file record: the order is refused (code 11), nothing written.
    modele.clear();
    erreur = true;
    return;
  }
  // The model keeps its full size even when the conversion fails; creations that admit lost
  // references rely on this to pass their size check.
  modele.assign(table.Description().TailleMemoire, 0);
  if (!table.FichierVersArticle(fichier.data(), modele.data())) erreur = true;
}

TArrayOfNumero* TousLesArticles(const TTableDomaine& table) {
  auto* tous = new TArrayOfNumero(true, false);
  // The callback answers false to keep the walk going. Gathering the numbers first lets the caller
  // delete records without doing so in mid-walk.
  table.Parcourir([&] { return tous->Ajouter(table.NumeroCourant()), false; }, 0);
  return tous;
}

TArrayOfNumero* TableauDeNumeros(const std::vector<uint32_t>& numeros) {
  auto* tableau = new TArrayOfNumero(true, false);
  for (uint32_t n : numeros) tableau->Ajouter(n);
  return tableau;
}

}  // namespace korvale::ordres_entite

namespace korvale {

bool ExecuterOrdreEntite(TOrdreReseau* ordre, IPtr<IResultatParCode>* resultat) {
  IPtr<IResultatParCode> sortie;
  const bool ok = EstResultatSucces(ordre->Executer(), sortie);
  ordre->Free();
  // Filled on success as well as on failure, replacing what the caller held.
  if (resultat) *resultat = sortie;
  return ok;
}

bool ExecuterCreationEntite(TOrdreDBReseauCreation* ordre, IPtr<IResultatParCode>* resultat) {
  IPtr<IResultatParCode> sortie;
  bool ok = EstResultatSucces(ordre->Executer(), sortie);
  // The number and the table are taken from the order before Free, after which it must not be
  // used.
  const uint32_t numero = ordre->DonnerArticle();
  PXi xi = ordre->DonnerNetXi() ? ordre->DonnerNetXi()->DonnerXi() : nullptr;
  ordre->Free();
  // The record is read only after a successful order, and the position is deliberately left on it.
  // False can therefore also mean that the order succeeded but its record could not be read.
  ok = ok && numero != 0 && xi != nullptr && LireArticleXi(xi, numero);
  if (resultat) *resultat = sortie;
  return ok;
}

}  // namespace korvale
