#pragma once
// The internship masters (class table ".MDS", "MAITREDESTAGE", class TNetMaitreDeStage, counter
// word 32): the person of a company who supervises students during their internships, with his
// civility, names, function, e-mail, telephones, consents, company, and a coded login and
// password for the web space.
//
// Invariants:
//   1. One master of a given name and first names per company (key 3, unique: code 37 on a
//      creation, 4 on a change that would repeat it).
//   2. Logins and passwords are held coded (TLogin, TMotDePasse) in the record, on file and on
//      the wire, exactly as the file format stores them; they are never traced nor listed in
//      clear. Two masters never hold the same login, compared decoded (code 4, checked in every
//      genre). A new master gets a 12-character password without repeat from the capitals and
//      digits without look-alikes (no G, I, L, O, 0, 1, 6), and a login built from his names.
//   3. The e-mail consent follows the address: emptying it clears the consent, a first address
//      sets it.
//   4. Base files before 10.0.0 hold 216-byte records (TNetMaitreDeStage9_0_0): no function nor
//      fax, the dialling code "+33". The table is written in the 260-byte layout. A converted
//      base older than 10.0.0 gives each master without company a company of his own.
//   5. The transient mark (1 after reading and creation) lives in memory only.
//   6. Deleting a master deletes first what names him (his internship relations, through
//      `CrochetsStages().SupprimerDependantsMaitre`, with the deletion's genre), then clears him
//      from the other tables; deleting a company deletes its masters; deleting a civility
//      clears it from the masters.
// Changes go through the generated orders of domain/orders/OrdresKor_MaitreDeStage (coded results
// of module 168). Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleMaitreDeStage {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<20> Nom;
  TTexteCourt<25> Prenoms;
  uint32_t NumeroCivilite;        // ".CIV", 0: none
  uint32_t NumeroFonction;        // ".FCT", 0: none
  TTexteCourt<50> Email;
  uint8_t EmailAutorise;
  TTexteCourt<20> TelephoneFixe;
  TTexteCourt<20> Indicatif;      // of the mobile number
  TTexteCourt<20> TelephonePortable;
  uint8_t SMSAutorise;
  uint32_t NumeroEntreprise;      // ".ETR", 0: none
  uint8_t DestinataireBulletin;
  uint8_t DestinataireCourrier;
  uint8_t Marque;                 // memory only
  TTexteCourt<36> Login;          // coded (TLogin)
  uint8_t MotDePasseModeProfesseur;
  TTexteCourt<16> MotDePasse;     // coded (TMotDePasse)
  TTexteCourt<20> Fax;
  uint8_t Libre[2];
};
#pragma pack(pop)
static_assert(sizeof(TArticleMaitreDeStage) == 264 && offsetof(TArticleMaitreDeStage, NumeroEntreprise) == 179 &&
              offsetof(TArticleMaitreDeStage, Login) == 186 && offsetof(TArticleMaitreDeStage, Fax) == 241);

#define CHAMPS_MAITRE_DE_STAGE(X)                                                                            \
  X(Ident, champ::Valeur) X(Nom, champ::Texte) X(Prenoms, champ::Texte)                                      \
  X(NumeroCivilite, champ::Reference(".CIV", "Civilite inexistante").Effacer())                                        \
  X(NumeroFonction, champ::Reference(".FCT", "Fonction inexistante").Effacer()) X(Email, champ::Texte)                 \
  X(EmailAutorise, champ::Valeur) X(TelephoneFixe, champ::Texte) X(Indicatif, champ::Texte)                  \
  X(TelephonePortable, champ::Texte) X(SMSAutorise, champ::Valeur)                                           \
  X(NumeroEntreprise, champ::Reference(".ETR", "Entreprise inexistante").Effacer()) X(DestinataireBulletin, champ::Valeur) \
  X(DestinataireCourrier, champ::Valeur) X(Marque, champ::MemoireSeule) X(Login, champ::Code)                \
  X(MotDePasseModeProfesseur, champ::Valeur) X(MotDePasse, champ::Code) X(Fax, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampMaitreDeStage, TArticleMaitreDeStage, CHAMPS_MAITRE_DE_STAGE)
#undef CHAMPS_MAITRE_DE_STAGE

inline constexpr uint32_t MODULE_MAITRE_DE_STAGE = 168;
inline constexpr int16_t COMPTEUR_MAITRE_DE_STAGE = 32;

// Registers the table and its orders, and its steps in the companies', civilities', students'
// and base parameters' rules (start-up), after the companies.
void InitialiserMaitreDeStage();
#define ALIAS_MAITRE_DE_STAGE(X, t)                                                                      \
  X(t, Table, TableMaitreDeStage, InitialiserMaitreDeStage)                                              \
  X(t, RechercherParIdent, PositionnerMaitreDeStageSurNumero)                                            \
  X(t, DonnerReference, DonnerReferenceMaitreDeStage)          /* 0 when none */                         \
  X(t, DonnerIdent, DonnerNumeroMaitreDeStage)                 /* 0 when none */                         \
  X(t, Courant, MaitreDeStageCourant, TArticleMaitreDeStage)                                             \
  X(t, NumerosPar, DonnerMaitresDeStageDeEntreprise, CLE_MDS_ENTREPRISE_NOM, NumeroEntreprise, uint32_t) \
  X(t, Existe, ExisteMaitreDeStage)                                                                      \
  X(t, OrdreForce, SupprimerMaitreDeStage, TOrdreSupprimerMaitreDeStage)                                 \
  X(t, OrdreParGenre, SupprimerTousLesMaitresDeStage, TOrdreSupprimerTousLesMaitresDeStage)             \
  X(t, TexteTrace, DonnerTexteTraceMaitreDeStage)  /* "Ident = n;Nom  = x;Prenom = y;" */          \
  X(t, ChampDe, DonnerEntrepriseMaitreDeStage, NumeroEntreprise, uint32_t)     /* 0 when absent */     \
  X(t, ChampDe, DonnerNomMaitreDeStageDeReference, Nom, std::string)           /* empty when absent */ \
  X(t, ChampDe, DonnerPrenomsMaitreDeStageDeReference, Prenoms, std::string)   /* empty when absent */
KORVALE_DECLARER_ALIAS(ALIAS_MAITRE_DE_STAGE)

inline bool EstMaitreDeStageParDefaut() { return false; }
// Names cut to 20 and 25; an exact match of key 3 becomes current.
bool PositionnerMaitreDeStageSurEntrepriseNom(uint32_t entreprise, std::string_view nom, std::string_view prenoms);
bool ExisteMaitreDeStageDeEntrepriseNom(uint32_t entreprise, std::string_view nom, std::string_view prenoms);
// The master of the company whose names match once trimmed, folded to ASCII and upper-cased
// (the first found from the exact key); 0 when none.
uint32_t RechercherMaitreDeStageParEntrepriseEtNom(uint32_t entreprise, std::string_view nom, std::string_view prenoms);

// Walks in record order, each master current in turn (`action` answering true stops).
bool ParcourirMaitresDeStage(const std::function<bool()>& action);
bool ParcourirMaitresDeStageSelonMarque(uint8_t marque, const std::function<bool()>& action);
std::vector<uint32_t> DonnerMaitresDeStageDeCivilite(uint32_t civilite);

// The civility's label and a space when asked and present, then name, a space and first names.
std::string DonnerCiviliteNomPrenomsMaitreDeStageDeReference(uint32_t numero, bool avecCivilite);
#define ALIAS_MAITRE_DE_STAGE_CIVILITE(X, t) /* the current master's civility label, empty when none */ \
  X(t, DuChamp, DonnerCiviliteMaitreDeStage, std::string, NumeroCivilite, DonnerLibelleCivilite)
KORVALE_DECLARER_ALIAS(ALIAS_MAITRE_DE_STAGE_CIVILITE)
bool EstSMSAutoriseMaitreDeStageDeReference(uint32_t numero);
// The current master's login and password decoded, for the web space.
std::string DonnerLoginMaitreDeStage();
std::string DonnerMotDePasseMaitreDeStage();

// The transient mark: of the current master in memory only (no file write, no notice); of every
// master.
bool MarquerMaitreDeStage(uint8_t marque);
void MarquerTousLesMaitresDeStage(uint8_t marque);
uint32_t CompterMaitresDeStageMarques();

// ---- Passwords and logins ----
// 12 characters without repeat, capitals and digits without G, I, L, O, 0, 1, 6; in clear.
std::string GenererMotDePasseMaitreDeStage();
// Coded logins unique among the masters other than the current one: from the names (mode 0), the
// initials (mode 1), at random (mode 2).
std::string GenererLoginMaitreDeStage(uint32_t mode, const std::string& nom, const std::string& prenoms);
// Whether a master other than the current one holds the coded login `codee` (decoded compared).
bool ExisteLoginMaitreDeStage(const std::string& codee);

// ---- Through the orders (genre 0 execute, 1 check only; true on success) ----
// The creations leave the table on the new master.
bool CreerMaitreDeStage(uint32_t entreprise, std::string_view nom, std::string_view prenoms, uint8_t genre = 0,
                        IPtr<IResultatParCode>* resultat = nullptr);
bool CreerMaitreDeStageSurModele(const TArticleMaitreDeStage& modele, uint8_t genre = 0,
                                 IPtr<IResultatParCode>* resultat = nullptr);
// On the current master; `champ` a text field (Nom, Prenoms, Email, TelephoneFixe,
// TelephonePortable, Indicatif, Fax), a flag (EmailAutorise, SMSAutorise, DestinataireBulletin,
// DestinataireCourrier) or a reference (NumeroCivilite, NumeroEntreprise, NumeroFonction).
bool ModifierTexteMaitreDeStage(int16_t champ, std::string_view texte, uint8_t genre = 0,
                                IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierIndicateurMaitreDeStage(int16_t champ, bool valeur, uint8_t genre = 0,
                                     IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierReferenceMaitreDeStage(int16_t champ, uint32_t numero, uint8_t genre = 0,
                                    IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierLoginCrypteMaitreDeStage(const std::string& codee, uint8_t genre = 0,
                                      IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierMotDePasseMaitreDeStage(const std::string& codee, uint8_t genre = 0,
                                     IPtr<IResultatParCode>* resultat = nullptr);
// Logins by mode (0, 1, 2; another mode is refused, code 4) and drawn passwords of an array.
bool ModifierLoginsSelonModeMaitresDeStage(const std::vector<uint32_t>& maitres, int32_t mode, uint8_t genre = 0,
                                           IPtr<IResultatParCode>* resultat = nullptr);
bool AffecterMotsDePasseAleatoiresMaitresDeStage(const std::vector<uint32_t>& maitres, uint8_t genre = 0,
                                                 IPtr<IResultatParCode>* resultat = nullptr);
// Cut to 20; every master whose dialling code differs receives it.
void AffecterIndicatifATousLesMaitresDeStage(std::string_view indicatif);
bool SupprimerMaitresDeStage(const std::vector<uint32_t>& maitres, uint8_t genre = 0,
                             IPtr<IResultatParCode>* resultat = nullptr);

}  // namespace korvale
