/*
 * Represents a failure as three numbers stored in positional parameters, and turns it into text,
 * an exception or an entry in a tree of failures. Deep code throws a light exception holding the
 * kind and the element; CreerResultatParCodeDepuisException adds the module number to make a
 * result. The routines at the end first bring a failing result to this form, wrapping it under
 * code 1 when it is of another kind, then accumulate it or raise it. DonnerTexteDetaille walks the
 * resulting tree of sub-results.
 */
#include "foundation/objects/ResultatParCode.h"

#include <cstdio>

#include "foundation/text/HooksTraduction.h"

namespace korvale {
namespace {

// One row of the message table. Each row sets exactly one of the two pointers: the lookup tests
// `ressource` first and otherwise builds a string from `texte`, so a row with both null would be
// invalid.
struct TMessageStandard {
  uint32_t code;
  const TChaineRessource* ressource;  // translatable
  // In the table, literals are split after \xE9 when the next letter is a hexadecimal digit (e,
  // f): a hex escape takes in as many such digits as follow, so an unsplit \xE9f would be read as
  // one oversized character.
  const char* texte;                  // fixed
};

// Windows-1252 texts.
const TMessageStandard kMessages[] = {
    {1, &ResultatParCode_RS_OrdreErreurTableau, nullptr},
    {3, &ResultatParCode_RS_OrdreSurArticleInexistant, nullptr},
    {4, &ResultatParCode_RS_OrdreModificationImpossible, nullptr},
    {5, &ResultatParCode_RS_OrdreCreationImpossible, nullptr},
    {6, &ResultatParCode_RS_TraitementPostCreationImpossible, nullptr},
    {7, &ResultatParCode_RS_CreationDefautImpossible, nullptr},
    {8, &ResultatParCode_RS_OrdreModificationDefautImpossible, nullptr},
    {9, &ResultatParCode_RS_OrdreSuppressionImpossible, nullptr},
    {11, nullptr, "Entit\xE9 r\xE9" "f\xE9renc\xE9" "e inexistante"},
    {12, nullptr, "Professeur r\xE9" "f\xE9renc\xE9 inexistant"},
    {13, nullptr, "Classe r\xE9" "f\xE9renc\xE9" "e inexistante"},
    {14, nullptr, "Responsable r\xE9" "f\xE9renc\xE9 inexistant"},
    {15, nullptr, "Eleve r\xE9" "f\xE9renc\xE9 inexistant"},
    {16, nullptr, "Groupe r\xE9" "f\xE9renc\xE9 inexistant"},
    {17, nullptr, "Division r\xE9" "f\xE9renc\xE9" "e inexistante"},
    {18, nullptr, "Calendrier inexistant"},
    {19, nullptr, "Structure classe prev inexistante"},
    {20, nullptr, "Classe pr\xE9visionnelle inexistante"},
    {21, nullptr, "ServiceClassePrev inexistant"},
    {22, nullptr, "Service pr\xE9visionnel inexistant"},
    {23, nullptr, "Alignement pr\xE9visionnel inexistant"},
    {24, nullptr, "Structure pr\xE9visionnel inexistante"},
    {25, nullptr, "Service de r\xE9partition inexistant"},
    {26, nullptr, "MEF inexistant"},
    {27, nullptr, "Mati\xE8re inexistante"},
    {28, nullptr, "P\xE9riode Inexistante"},
    {29, nullptr, "Alternance inexistante"},
    {30, nullptr, "Cours r\xE9" "f\xE9renc\xE9 inexistant"},
    {31, nullptr, "RelationMatiereMef inexistante"},
    {32, nullptr, "Alignement pr\xE9visionnel inexistant"},
    {33, nullptr, "Discipline inexistante"},
    {34, nullptr, "Pond\xE9ration inexistante"},
    {35, nullptr, "Niveau inexistant"},
    {36, nullptr, "Modalit\xE9 de cours inexistante"},
    {37, &ResultatParCode_RS_OrdreSurArticleExistant, nullptr},
    {38, &ResultatParCode_RS_OrdreSuppressionDefautImpossible, nullptr},
    {39, nullptr, "Salle inexistante"},
    {40, nullptr, "SessionRencontre r\xE9" "f\xE9renc\xE9 inexistante"},
    {41, nullptr, "Professeur inexistant"},
    {42, nullptr, "Ressource inexistante "},
    {43, nullptr, "Ressource inexistante"},
    {44, nullptr, "Eleve r\xE9" "f\xE9renc\xE9 inexistant"},
    {45, nullptr, "ServiceGEP r\xE9" "f\xE9renc\xE9 inexistant"},
    {46, nullptr, "Element famille r\xE9" "f\xE9renc\xE9 inexistant"},
    {47, nullptr, "SousFamille r\xE9" "f\xE9renc\xE9 inexistante"},
    {48, nullptr, "Famille r\xE9" "f\xE9renc\xE9 inexistante"},
    {49, nullptr, "PartieDeClasse r\xE9" "f\xE9renc\xE9" "e inexistante"},
    {51, nullptr, "ElementDuGenreRencontre r\xE9" "f\xE9renc\xE9 inexistante"},
    {52, nullptr, "Responsable r\xE9" "f\xE9renc\xE9 inexistant"},
    {53, nullptr, "Rencontre r\xE9" "f\xE9renc\xE9" "e inexistante"},
    {54, nullptr, "Classe r\xE9" "f\xE9renc\xE9" "e inexistante"},
    {55, nullptr, "GroupeDeSalles r\xE9" "f\xE9renc\xE9 inexistant"},
    {56, nullptr, "Conseil de classe inexistant"},
    {58, nullptr, "SessionConseil r\xE9" "f\xE9renc\xE9" "e inexistante"},
    {59, nullptr, "Parente ou statut du cours non pr\xE9vu pour ce traitement"},
    {60, nullptr, "Civilite inexistante"},
    {61, nullptr, "Grade inexistant"},
    {62, nullptr, "Ville inexistante"},
    {63, nullptr, "Provenance inexistante"},
    {64, nullptr, "MotifSortie inexistant"},
    {65, nullptr, "StatutEleve inexistant"},
    {66, nullptr, "Situation inexistante"},
    {67, nullptr, "Profession inexistante"},
    {68, nullptr, "LienParente inexistant"},
    {69, nullptr, "Pays inexistant"},
    {70, nullptr, "Regime inexistant"},
    {71, nullptr, "RegimeSorite inexistant"},
    {72, nullptr, "Lieu inexistant"},
    {73, nullptr, "ArticleDispo r\xE9" "f\xE9renc\xE9 inexistant"},
    {74, nullptr, "Modalit\xE9 affectation inexistante"},
    {75, nullptr, "Modalit\xE9 service inexistante"},
    {76, nullptr, "Fonction prof inexistante"},
    {77, nullptr, "Nature support inexistante"},
    {78, nullptr, "AHE Inexistant"},
    {79, nullptr, "Partition inexistante"},
    {80, nullptr, "Matiere GEP Inexistante"},
    {81, nullptr, "Modalite GEP Inexistante"},
    {82, nullptr, "Professeur GEP Inexistant"},
    {83, nullptr, "Groupe GEP Inexistant"},
    {84, nullptr, "Discipline GEP Inexistante"},
    {85, nullptr, "Etablissement GEP Inexistant"},
    {86, nullptr, "EleveGEP Inexistant"},
    {87, nullptr, "Division GEP Inexistante"},
    {88, nullptr, "MEF GEP Inexistante"},
    {89, nullptr, "Motif absence inexistant"},
    {90, nullptr, "ResponsablesEleveGEP Inexistante"},
    {91, nullptr, "Periode Session Conseil Inexistante"},
    {92, nullptr, "Responsable GEP1 inexistant"},
    {93, nullptr, "Responsable GEP2 inexistant"},
    {94, nullptr, "Site inexistant"},
    {95, nullptr, "Responsable GEP2 inexistant"},
    {96, nullptr, "Code MEF Stat4 Inexistant"},
    {97, nullptr, "Contrat inexistant"},
    {98, nullptr, "Genre Etablissement Inexistant"},
    {99, nullptr, "Etablissement Inexistant"},
    {100, nullptr, "Statut Inexistant"},
    {101, nullptr, "Etablissement VS Inexistant"},
    {102, nullptr, "IndisponibiliteParticipantConseil inexistante"},
    {103, nullptr, "IndisponibiliteConseil inexistante"},
    {136, &ResultatParCode_RS_OrdreParametresErreurEcriture, nullptr},
};


}  // namespace

// Scans the table instead of indexing it, because the codes have gaps: 2, 10, 50, 57 and 104 to
// 135 have no row and give an empty text.
std::string MessageStandardResultatParCode(uint32_t codeSecondaire) {
  for (const TMessageStandard& m : kMessages)
    if (m.code == codeSecondaire) return m.ressource ? ChargerChaineRessource(*m.ressource) : std::string(m.texte);
  return {};
}

// The hook is a local static, built on the first call, so code running during static
// initialisation can already reach it. Callers share the same instance and test it before calling
// it.
TCrochetUnique<void(const std::string& ligne)>& SortieDebogueur() {
  static TCrochetUnique<void(const std::string& ligne)> sortie{
      "SortieDebogueur",
      TRempliParRien{"absent, no debugger receives the trace lines"}};
  return sortie;
}

// ---- TResultatParCode ----

TResultatParCode::TResultatParCode(const TArgumentsResultatParCode& a) : TResultat(true, nullptr, false) {
  // Positions 0, 1 and 2 must stay the same here, in the getters below and in the published
  // properties of the header; changing one place alone would mix up the three numbers.
  EcrireParametreCardinal(0, a.Code);
  EcrireParametreCardinal(1, a.CodeSecondaire);
  EcrireParametreCardinal(2, a.Numero);
}

// Code 1 marks a wrapper: being non-zero it makes EstErreur true, and DonnerMessage then asks the
// wrapped result for its text. Sub-results of the wrapped result are not copied; they stay
// reachable through Enveloppe().
TResultatParCode* TResultatParCode::CreerDepuisResultat(IResultat* resultat) {
  auto* r = Creer<TResultatParCode>(TArgumentsResultatParCode{.Code = 1, .CodeSecondaire = 0, .Numero = 0xFFFFFFFFu});
  r->enveloppe_ = IPtr<IResultat>(resultat);
  return r;
}

bool TResultatParCode::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IResultatParCode>(this, iid, sortie) || TResultat::DonnerInterface(iid, sortie);
}

// A parameter that cannot be read as a cardinal raises in ParametreType; here that counts as code
// 0, so EstErreur then depends on the sub-results alone.
uint32_t TResultatParCode::DonnerCode() {
  try {
    return LireParametreCardinal(0);
  } catch (...) {
    return 0;
  }
}
// Lets a read failure through, unlike the OuZero variant. DonnerMessage calls it inside its own
// try block.
uint32_t TResultatParCode::DonnerCodeSecondaire() { return LireParametreCardinal(1); }
uint32_t TResultatParCode::DonnerCodeSecondaireOuZero() {
  try {
    return LireParametreCardinal(1);
  } catch (...) {
    return 0;
  }
}
uint32_t TResultatParCode::DonnerNumero() { return LireParametreCardinal(2); }

// The range test does not promise a text: 50 is standard but has no message. 0 is neither standard
// nor specific, 136 is the last standard code and 137 the first specific one.
bool TResultatParCode::EstCodeStandard() {
  const uint32_t c = DonnerCodeSecondaireOuZero();
  return c >= 1 && c <= 136;
}
bool TResultatParCode::EstCodeSpecifique() { return DonnerCodeSecondaireOuZero() > 136; }

// Recognises a pure container: no failure of its own, the 0xFFFFFFFF element number and at least
// one sub-result. A wrapper made by CreerDepuisResultat has the same element number but code 1, so
// it is not one.
bool TResultatParCode::EstCumul() {
  return DonnerCode() == 0 && DonnerNumero() == 0xFFFFFFFFu && NombreSousResultats() > 0;
}

// A container with code 0 becomes an error with its first sub-result; whether that sub-result is
// itself an error is not checked here.
bool TResultatParCode::EstErreur() { return DonnerCode() != 0 || NombreSousResultats() > 0; }

void TResultatParCode::Lever() {
  if (EstErreur()) throw TExceptionResultatParCode(IPtr<IResultat>(this));
}

// The order of the tests decides the text. Module 0 gives nothing and module 1 the wrapped
// message; for other modules the standard table comes before the module's own texts. For example,
// module 160 with kind 39 gives "Salle inexistante", and module 151 with kind 138 reaches the
// switch.
std::string TResultatParCode::DonnerMessage() {
  std::string texte;
  try {
    const uint32_t code = DonnerCode();
    if (code == 0) return texte;
    if (code == 1) return enveloppe_ ? enveloppe_->DonnerMessage() : texte;
    const uint32_t secondaire = DonnerCodeSecondaire();
    if (secondaire >= 1 && secondaire <= 136) return MessageStandardResultatParCode(secondaire);
    // Kind 0 and kinds above 136 arrive here. 0 matches no case and gives an empty text; 393 (256
    // + 137) is compared as 137.
    const uint8_t bas = static_cast<uint8_t>(secondaire);  // only the low 8 bits are compared here
    if (code == 2 && bas == 137) return "Erreur lors de la reconstruction de l'ordre (d\xE9serialisation nom de la table)";
    if (code == 151) {
      switch (bas) {
        case 137: return "Suppression impossible";
        case 138: return "Site de d\xE9part inexistant";
        case 139: return "Site d'arriv\xE9" "e inexistant";
        case 140: return "Erreur dans le traitement de cr\xE9" "ation des trajets";
        default: break;
      }
    }
  } catch (...) {
  }
  return texte;
}

// Builds this result's line, then appends those of its sub-results by recursion, two dashes deeper
// per level. Kind 39 on element 42 in module 160 gives " Module = 160 Code = 39 Num(du traiter)=
// 42 Salle inexistante" at level 0, and the same text after "--" one level down.
std::string TResultatParCode::DonnerTexteDetaille(int32_t indentation, bool versDebogueur) {
  char tampon[128];
  // Three numbers of at most ten digits and the fixed words take fewer than 70 characters, so the
  // buffer does not truncate them. The message, of unknown length, is added outside it.
  std::snprintf(tampon, sizeof tampon, " Module = %u Code = %u Num(du traiter)= %u ", DonnerCode(),
                DonnerCodeSecondaireOuZero(), DonnerNumero());
  // A negative indentation is brought to 0, since converting it to size_t would ask for an
  // enormous string.
  std::string texte = std::string(static_cast<size_t>(indentation > 0 ? indentation : 0), '-') + tampon + DonnerMessage();
  // Sent before the sub-results are appended, so each result sends its own line once and the lines
  // arrive parent first. The "!!" prefix marks the root.
  if (versDebogueur && SortieDebogueur())
    SortieDebogueur()(indentation == 0 ? "!!Erreur resultat par code " + texte : texte);
  const int32_t n = NombreSousResultats();
  if (n > 0) {
    // Each sub-result also starts with a line break, so an empty line separates the parent from
    // the first one.
    texte += "\r\n";
    try {
      for (int32_t i = 0; i < n; ++i) {
        IPtr<IResultatParCode> fils = Supports<IResultatParCode>(IPtr<IInterface>(SousResultat(i)));
        // Stops the listing: sub-results after this one do not appear either. An exception in the
        // loop likewise keeps the text built so far.
        if (!fils) break;  // sub-results are expected to be results by code
        texte += "\r\n" + fils->DonnerTexteDetaille(indentation + 2, versDebogueur);
      }
    } catch (...) {
    }
  }
  return texte;
}

// ---- Exceptions ----

TExceptionResultatParCode TExceptionResultatParCode::CreerDepuisResultatParCode(IResultatParCode* resultat) {
  // The by-code interface does not derive from IResultat, so the result is asked for that
  // interface rather than cast to it.
  return TExceptionResultatParCode(Supports<IResultat>(static_cast<IInterface*>(resultat)));
}

TExceptionResultatParCode TExceptionResultatParCode::CreerAvecCode(const TArgumentsResultatParCode& arguments) {
  return TExceptionResultatParCode(IPtr<IResultat>(Creer<TResultatParCode>(arguments)));
}

// Gives null for an exception built without a result, as the factory in InitialiserResultatParCode
// builds it.
TResultatParCode* TExceptionResultatParCode::DonnerResultatParCode() {
  IPtr<IResultatParCode> r = Supports<IResultatParCode>(IPtr<IInterface>(Resultat()));
  return r ? r->DonnerObjet() : nullptr;
}

// A null `objet` turns the call into a plain test. The pointer handed out is the exception itself,
// so it is valid only while the exception lives.
int32_t TExceptionResultatParCode::QueryInterface(const TGUID& iid, IInterface** objet) {
  if (iid == IExceptionResultat::IID) {
    if (objet) *objet = static_cast<IExceptionResultat*>(this);
    return S_OK;
  }
  return EResultat::QueryInterface(iid, objet);
}

TExceptionInfosResultatParCode::TExceptionInfosResultatParCode(uint32_t codeSecondaire, uint32_t numero)
    : Exception("TExceptionInfosResultatParCode"), CodeSecondaire(codeSecondaire), Numero(numero) {}

TExceptionInfosRPCArticleExistant::TExceptionInfosRPCArticleExistant(uint32_t codeSecondaire, uint32_t numero)
    : TExceptionInfosResultatParCode(codeSecondaire, numero) {
  // The base constructor has already set its own class name as the message; this replaces it.
  DefinirMessage("TExceptionInfosRPCArticleExistant");
}

// ---- Routines ----

bool EstResultatSucces(IResultat* resultat, IPtr<IResultatParCode>& sortie) {
  // On success `sortie` is left as it was, so callers should read it only after False.
  if (!resultat || !resultat->EstErreur()) return true;
  sortie = Supports<IResultatParCode>(InterfaceResultat(resultat));
  if (!sortie) sortie = IPtr<IResultatParCode>(TResultatParCode::CreerDepuisResultat(resultat));
  return false;
}

// The first failure itself becomes the accumulator and later ones go under it: failures A, B, C
// give A with B and C as sub-results. `accumulateur` must be null before the first call, and is
// still null if nothing failed.
bool CumulerResultat(IResultat* resultat, TResultat*& accumulateur) {
  if (!resultat || !resultat->EstErreur()) return true;
  IPtr<IResultatParCode> parCode = Supports<IResultatParCode>(InterfaceResultat(resultat));
  TResultatParCode* echec = parCode ? parCode->DonnerObjet() : TResultatParCode::CreerDepuisResultat(resultat);
  if (!accumulateur)
    accumulateur = echec;
  else
    accumulateur->AjouterSousResultat(echec);
  return false;
}

// Unlike CumulerResultat, puts the first failure too under a separate parent. `arguments` is used
// only when that parent is created; with Code 0 and Numero 0xFFFFFFFF the parent satisfies
// EstCumul.
bool CumulerResultatParCode(IResultat* resultat, TResultat*& accumulateur, const TArgumentsResultatParCode& arguments) {
  IPtr<IResultatParCode> echec;
  if (EstResultatSucces(resultat, echec)) return true;
  if (!accumulateur) accumulateur = Creer<TResultatParCode>(arguments);
  // `echec` is set here, because EstResultatSucces fills it whenever it returns False.
  accumulateur->AjouterSousResultat(echec->DonnerObjet());
  return false;
}

// Goes through EstResultatSucces so that the exception carries a result by code, the form
// DonnerResultatParCode looks for.
void LeverSiErreur(IResultatParCode* resultat) {
  IPtr<IResultatParCode> echec;
  if (!EstResultatSucces(Supports<IResultat>(static_cast<IInterface*>(resultat)).get(), echec))
    throw TExceptionResultatParCode::CreerDepuisResultatParCode(echec.get());
}

void LeverExceptionResultatParCode(uint32_t codeSecondaire, uint32_t numero) {
  // A distinct class lets a caller catch "already exists" separately. It derives from the general
  // one, so its catch clause must come first.
  if (codeSecondaire == 37) throw TExceptionInfosRPCArticleExistant(codeSecondaire, numero);
  throw TExceptionInfosResultatParCode(codeSecondaire, numero);
}

// Completes the light exception: kind 3 on element 42, caught by module 160, becomes the result
// {160, 3, 42}.
TResultatParCode* CreerResultatParCodeDepuisException(const TExceptionInfosResultatParCode& exception, uint32_t module) {
  return Creer<TResultatParCode>(TArgumentsResultatParCode{
      .Code = module, .CodeSecondaire = exception.CodeSecondaire, .Numero = exception.Numero});
}

void InitialiserResultatParCode() {
  // Calls the TSerializable version so that the parameter description is built and attached as
  // well, not just the class information.
  TSerializable::DonnerMetaInfo(TResultatParCode::ClasseStatique());
  EResultat::DonnerMetaInfo(TExceptionResultatParCode::ClasseStatique(),
                            []() -> TObject* { return new TExceptionResultatParCode(); });
}

KORVALE_ATTEINDRE_CROCHETS(ResultatParCode_SortieDebogueur, SortieDebogueur())

}  // namespace korvale
