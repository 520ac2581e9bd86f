#pragma once
// The web input request (0x809B0000): a web server of the web-publication edition sends one XML
// document per thing its users entered; the server reads its kind ("EcritureSurRadirir") and
// applies it through the routines and orders of the tables concerned, then answers success.
// Only an authenticated connection of a web-server process (`GP_RadirirHttp`, `GP_ServiceWeb`)
// may send it: any other answers false and nothing is read. The five acknowledged codes of
// family 0x009A0000 change nothing and are answered with success.
#include <cstdint>
#include <string_view>

#include "web/inputs/ContexteSaisie.h"

namespace korvale {

inline constexpr uint32_t CodeEcritureSurRadirir = 0x809B0000;

// Registers the handlers of families 0x009B0000 and 0x009A0000 (start-up of the web library).
void InitialiserEcritureSurRadirir();

// The kinds of input ("EcritureSurRadirir"), 0 to 19.
enum TGenreSaisieWeb : uint8_t {
  SaisieDerniereConnexion = 0, SaisieNavigation = 1, SaisieNotesService = 2, SaisieAppreciationsEleves = 3,
  SaisieAppreciationsProfesseur = 4, SaisieAppreciationsClasse = 5, SaisieCahierDeTextes = 6, SaisieAppel = 7,
  SaisieReponseActualite = 8, SaisieOrientationsEleve = 9, SaisieMotDePasse = 10, SaisieIdentifiant = 11,
  SaisieCoordonnees = 12, SaisieMotDePasseEleve = 13, SaisieInfosMedicales = 14, SaisieAppreciationStage = 15,
  SaisieEvaluationsPilier = 16, SaisiePilierLangueVivante = 17, SaisieNavigation18 = 18, SaisieNavigation19 = 19,
};

// True when the request being served comes from an authenticated web-server connection.
bool EstEmetteurServeurWeb();
// Handler of family 0x009B0000: 0x809B0000 from a web server only; false otherwise.
bool TraiterRequeteEcritureSurRadirir(uint32_t code, std::string_view donnees);
// Applies one document (Windows-1252 text). Raises EExceptionDocumentXml when it does not parse.
void AppliquerEcritureSurRadirir(std::string_view texte);

}  // namespace korvale
