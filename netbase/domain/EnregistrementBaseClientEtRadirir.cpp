/*
 * Dumps a base into a file whose text tags make two dumps easy to compare, and carries the request
 * for it over the network. The order's `Traiter` asks the installed check, then executes one
 * command twice, for the clients and on the spot. The command's `Traiter` picks the folder and the
 * file name and calls `EnregistrerVidageBase`, which builds the dump in memory through
 * `EcrireVidageBase` before it touches the disk. The dump folder and the check are process-wide
 * and have to be set before a request arrives to count for it.
 */
#include "netbase/domain/EnregistrementBaseClientEtRadirir.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "foundation/objects/Flux.h"
#include "foundation/objects/MetaInfo.h"
#include "foundation/system/BCFile.h"
#include "foundation/text/BinaryFormatter.h"
#include "netbase/NetTable.h"
#include "netbase/NetXi.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "network/orders/ComportementCS.h"
#include "network/orders/Interlocuteur.h"
#include "platform/SocketsIp.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// A function-local static is built at its first use, so another unit may set the folder during
// start-up whatever the order in which statics are initialised.
std::string& DossierVidages() {
  static std::string dossier;
  return dossier;
}

// Local time, so the folder changes at local midnight. `tm_year` counts from 1900 and `tm_mon`
// from 0, hence the two additions: a `tm_mon` of 2 is written "03".
std::string DateDuJour() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // Three full-width negative ints of 11 characters, two dashes and the final zero take 36 bytes,
  // so 40 holds whatever the fields contain.
  char texte[40];
  std::snprintf(texte, sizeof texte, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return texte;
}

// TEMP wins when set and not empty, and is taken as it is. The error-code form of
// `temp_directory_path` does not throw on a missing folder, which gives "/tmp" instead.
std::string DossierTemporaire() {
  if (const char* temp = std::getenv("TEMP"); temp != nullptr && *temp != '\0') return temp;
  std::error_code erreur;
  fs::path p = fs::temp_directory_path(erreur);
  return erreur ? std::string("/tmp") : p.string();
}

// The folder exists or can be made, and a test file can be made in it.
bool DossierUtilisable(const std::string& dossier, const std::string& hote) {
  // `create_directories` also answers false when the folder is already there, so its result is not
  // tested; `is_directory` decides.
  std::error_code erreur;
  fs::create_directories(dossier, erreur);
  if (!fs::is_directory(dossier, erreur)) return false;
  // The host is part of the name so that two machines probing one shared folder do not delete each
  // other's test file.
  const fs::path test = fs::path(dossier) / ("fichierTest_" + NomDeFichierSur(hote) + ".txt");
  std::FILE* f = std::fopen(test.c_str(), "wb");
  if (f == nullptr) return false;
  std::fclose(f);
  fs::remove(test, erreur);
  return true;
}

const char* const ENTETE_TABLE = "TABLE*************";

}  // namespace

// ---------------------------------------------------------------- the pieces

std::string NomDeFichierSur(const std::string& nom) {
  // The cast to unsigned matters: with a signed `char`, an accented byte such as 0xE9 would be
  // negative, hence below 0x20, and would become "_". "a/b:c" gives "a_b_c"; "a..b" is kept, since
  // ".." is only special as the whole name.
  std::string sur;
  for (char c : nom) sur += (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) ? '_' : c;
  if (sur.empty() || sur == "." || sur == "..") return "_";
  return sur;
}

// The fallback is the temporary folder itself, with neither "Vidages" nor a date below it, so
// dumps of different days share it.
std::string DonnerDossierVidageDuJour() {
  const std::string racine = DossierVidages().empty() ? (fs::path(DossierTemporaire()) / "Vidages").string()
                                                      : DossierVidages();
  const std::string dossier = (fs::path(racine) / DateDuJour()).string();
  return DossierUtilisable(dossier, DonnerNomHote()) ? dossier : DossierTemporaire();
}

// `stem` drops the folder and the last extension: "/x/Lycee.KOR" on host "pc1" gives
// "Lycee_pc1.SAV". A base without a file name gives "__pc1.SAV".
std::string DonnerNomFichierVidage(const std::string& nomFichierBase, const std::string& hote) {
  return NomDeFichierSur(fs::path(nomFichierBase).stem().string()) + "_" + NomDeFichierSur(hote) + ".SAV";
}

void EcrireVidageBase(TNetBase& base, IFormatter& formatter) {
  const bool dejaSansIdentifiant = base.EstOperationEnCours(OP_SansIdentifiant);
  base.CommencerOperation(OP_SansIdentifiant);
  // The destructor ends the operation on every way out, exceptions included, but leaves it running
  // when it was already in force on entry: it then belongs to the caller.
  struct TFin {
    TNetBase& base;
    bool garder;
    ~TFin() {
      if (!garder) base.TerminerOperation(OP_SansIdentifiant);
    }
  } fin{base, dejaSansIdentifiant};
  for (int32_t n = 0; n < base.DonnerNombreTables(); ++n) {
    TCustomNetTable* table = base.DonnerTableNetXi(n);
    if (table == nullptr) continue;
    formatter.EcrireString(ENTETE_TABLE);
    formatter.EcrireString(table->DonnerNom());
    auto* xi = dynamic_cast<TNetXi*>(table);
    // Records start with two 4-byte words, the position then the ident, so a shorter record has
    // nothing to list. Such a table, or one that is no `TNetXi`, keeps only its heading and name
    // in the dump.
    if (xi == nullptr || xi->DonnerXi() == nullptr || DonnerTailleArticleXi(xi->DonnerXi()) < 8) continue;
    TParcoursXi parcours;
    CommencerParcoursXi(parcours, xi->DonnerXi(), 0);
    const uint8_t* article = nullptr;
    while (ParcoursSuivantAdresseXi(parcours, article)) {
      int32_t position, ident;
      // The record is raw bytes, so the words are copied out rather than read through an `int32_t`
      // pointer, which would need alignment. The dump gives them in the other order, ident first.
      std::memcpy(&position, article, 4);
      std::memcpy(&ident, article + 4, 4);
      formatter.EcrireString("ARTICLE");
      formatter.EcrireString("IDENT");
      formatter.EcrireInteger(ident);
      formatter.EcrireString("POSITION");
      formatter.EcrireInteger(position);
    }
  }
  formatter.EcrireString(std::string(53, '#'));
  // The base reports a failed write by a result, not necessarily by an exception; `Lever` turns it
  // into one so that `EnregistrerVidageBase` does not go on to write a partial dump.
  if (TResultat* erreur = base.Enregistrer(&formatter, nullptr); erreur != nullptr && erreur->EstErreur())
    erreur->Lever();
}

void EnregistrerVidageBase(TNetBase& base, const std::string& chemin) {
  TFluxMemoire memoire;
  {
    // The inner block ends the formatter's life before the stream's bytes are taken below.
    TBinaryFormatterWithSize formatter(&memoire, false);
    formatter.LeverExceptions = true;
    EcrireVidageBase(base, formatter);
  }
  // Stays empty when no reason is given, and the message then ends at the path. In that message
  // the literal is split after \xE9 because the "c" that follows would be read as one more
  // hexadecimal digit.
  std::string erreur;
  if (!TFile::EcrireEntier(chemin, memoire.Donnees().data(), memoire.Donnees().size(), &erreur))
    throw Exception("Erreur d'\xE9" "criture du fichier " + chemin + (erreur.empty() ? "" : " : " + erreur));
}

// ---------------------------------------------------------------- the orders

TOrdreDemanderEnregistrementBaseClientEtRadirir::TOrdreDemanderEnregistrementBaseClientEtRadirir(
    const std::string& dossier, TInterlocuteur* interlocuteur)
    : TRequeteReseau(interlocuteur) {
  Preparer();
  // The date is that of the machine building the order. The server works out its own date for its
  // own folder, so the two can differ around midnight.
  EcrireParametreString(2, (fs::path(dossier) / DateDuJour()).string());
}

// A missing check and a check that answers false are refused alike, before anything is relayed.
TResultat* TOrdreDemanderEnregistrementBaseClientEtRadirir::Traiter() {
  if (!ControleDemandeVidage() || !ControleDemandeVidage()())
    return Creer<TErreur>("Enregistrement de la base refus\xE9 : droits insuffisants");
  // One object serves both executions, so it is freed only after the local one.
  auto* commande = Creer<TCommandeEnregistrerBaseClientEtRadirir>(
      Dossier(), TGestionnaireInterlocuteurs::DonnerInterlocuteurClientsLogues());
  commande->Executer();
  commande->Executer(Comportement<TComportementLocal>());
  ::korvale::Free(commande);
  return nullptr;
}

// The folder is stored as given: the order has already joined the date, and joining it again would
// nest two dated folders.
TCommandeEnregistrerBaseClientEtRadirir::TCommandeEnregistrerBaseClientEtRadirir(const std::string& dossier,
                                                                                 TInterlocuteur* interlocuteur)
    : TCommandeReseau(interlocuteur) {
  Preparer();
  EcrireParametreString(2, dossier);
}

// Exceptions stop here and become the command's result. Two handlers are needed because the text
// is read through `Message()` in one case and `what()` in the other, for instance for a path or
// memory failure.
TResultat* TCommandeEnregistrerBaseClientEtRadirir::Traiter() {
  try {
    TKorCustomNetBase* base = DonnerNetBaseKor(0);
    if (base == nullptr) return Creer<TErreur>("Aucune base ouverte");
    // The folder the client named stays with the clients: the server writes into its own.
    const std::string dossier = DonnerDossierVidageDuJour();
    const std::string nom = DonnerNomFichierVidage(base->DonnerNomFichier(), DonnerNomHote());
    EnregistrerVidageBase(*base, (fs::path(dossier) / nom).string());
    return nullptr;
  } catch (const Exception& e) {
    return Creer<TErreur>(e.Message());
  } catch (const std::exception& e) {
    return Creer<TErreur>(e.what());
  }
}

// The calls are made for their effect; their results are dropped.
void InitialiserEnregistrementBaseClientEtRadirir() {
  TSingletonMetaInfo::DonnerMetaInfoClasse(TOrdreDemanderEnregistrementBaseClientEtRadirir::ClasseStatique());
  TSingletonMetaInfo::DonnerMetaInfoClasse(TCommandeEnregistrerBaseClientEtRadirir::ClasseStatique());
}

// Nothing is checked here. A folder that cannot be used shows at the next dump, when
// `DonnerDossierVidageDuJour` falls back.
void DefinirDossierVidages(const std::string& dossier) { DossierVidages() = dossier; }
TCrochetUnique<bool()>& ControleDemandeVidage() {
  static TCrochetUnique<bool()> controle{"ControleDemandeVidage"};
  return controle;
}

KORVALE_ATTEINDRE_CROCHETS(EnregistrementBaseClientEtRadirir_ControleDemandeVidage, ControleDemandeVidage())

}  // namespace korvale
