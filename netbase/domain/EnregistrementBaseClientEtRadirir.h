#pragma once
// The base dump for comparison: a client asks that the base be dumped, at the same moment, on
// the server and on every logged-in client, into files that can be compared afterwards.
//
// `TOrdreDemanderEnregistrementBaseClientEtRadirir` (request, parameter 2 "Dossier", the target
// folder joined with today's "yyyy-mm-dd"): on the server it relays a
// `TCommandeEnregistrerBaseClientEtRadirir` (command, no answer, parameter 2 "Dossier") to all
// logged-in clients and runs the same command locally. Both travel as the order's part then the
// folder as a formatter string.
//
// Dump file (binary formatter with sizes): for each table in number order "TABLE*************"
// and its name, then per record in record-number order "ARTICLE", "IDENT", the ident,
// "POSITION", the record's position in its file; then 53 "#"; then the whole base as its
// `Enregistrer` writes it, with operation 10 (no base identifier) in force.
//
// Safety: the folder a client names is never a path on the server. The server writes only into
// its own dump folder (`DefinirDossierVidages`; the system's temporary folder when none), in
// the sub-folder of today's date it makes itself, under "<base>_<host>.SAV" with both names
// reduced to bare file names; the request is refused unless the installed sender check
// (`ControleDemandeVidage`, the server's supervisor check) accepts it. The file is
// written whole to a temporary file in that folder, then renamed over any earlier dump.
//
// Main thread only.
#include <functional>
#include <string>

#include "foundation/objects/Crochets.h"
#include "netbase/NetBase.h"
#include "network/orders/CommandeReseau.h"
#include "network/orders/RequeteReseau.h"

namespace korvale {

class IFormatter;

class TOrdreDemanderEnregistrementBaseClientEtRadirir : public TRequeteReseau {
  KORVALE_CLASSE(TOrdreDemanderEnregistrementBaseClientEtRadirir, TRequeteReseau)
  KORVALE_PROPRIETES(TOrdreDemanderEnregistrementBaseClientEtRadirir, TRequeteReseau,
                     {"Dossier", "String", tkLString, nullptr, 2, true})
  using TRequeteReseau::TRequeteReseau;
  // The folder stored is `dossier` joined with today's date ("yyyy-mm-dd").
  TOrdreDemanderEnregistrementBaseClientEtRadirir(const std::string& dossier, TInterlocuteur* interlocuteur);
  std::string Dossier() { return LireParametreString(2); }
  // Refused (a TErreur) unless the sender check accepts; relays, runs locally, answers none.
  TResultat* Traiter() override;
};

class TCommandeEnregistrerBaseClientEtRadirir : public TCommandeReseau {
  KORVALE_CLASSE(TCommandeEnregistrerBaseClientEtRadirir, TCommandeReseau)
  KORVALE_PROPRIETES(TCommandeEnregistrerBaseClientEtRadirir, TCommandeReseau,
                     {"Dossier", "String", tkLString, nullptr, 2, true})
  using TCommandeReseau::TCommandeReseau;
  TCommandeEnregistrerBaseClientEtRadirir(const std::string& dossier, TInterlocuteur* interlocuteur);
  std::string Dossier() { return LireParametreString(2); }
  // Dumps the base of index 0 into the server's dump folder; none, or a TErreur with the
  // failure's message.
  TResultat* Traiter() override;
};

// Registers the two classes' meta-information (after the orders' start-up).
void InitialiserEnregistrementBaseClientEtRadirir();

// The server's dump folder (empty: the system's temporary folder).
void DefinirDossierVidages(const std::string& dossier);
// Who may ask for a dump (none installed: nobody).
TCrochetUnique<bool()>& ControleDemandeVidage();

// --- The pieces, for the command and its tests ---
// `nom` reduced to a bare file name: separators, "..", control characters and an empty result
// give "_" in their place.
std::string NomDeFichierSur(const std::string& nom);
// The folder the server writes today's dumps into (made when missing); when it cannot be made
// or written (the test file "fichierTest_<host>.txt" is made and deleted), the temporary folder.
std::string DonnerDossierVidageDuJour();
// "<base file name without extension>_<host>.SAV", both as bare names.
std::string DonnerNomFichierVidage(const std::string& nomFichierBase, const std::string& hote);
// The record lists, the separator and the base; operation 10 is in force for the duration.
void EcrireVidageBase(TNetBase& base, IFormatter& formatter);
// The whole dump of `base` into `chemin`; raises on failure (no file left half-written).
void EnregistrerVidageBase(TNetBase& base, const std::string& chemin);

}  // namespace korvale
