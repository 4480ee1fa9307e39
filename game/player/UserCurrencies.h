/*
 * Holds the player's currency counts as plain integers that start at zero, and lists each of them
 * for the JSON record.
 */
#pragma once
// The server's currency block of the player record; a reply that carries it replaces it whole.

#include "game/data/JsonRecord.h"

struct UserCurrencies {
    int Diamond = 0;
    int Coin = 0;
    int ReliveCoin = 0;
    int GoldenKey = 0;
    int SliverKey = 0;
    int Ticket = 0;
    int DiamondKey = 0;
    int Energy = 0;
    int TalentPoint = 0;
    int SEquipTicket = 0;
    int RoleTicket = 0;
    int BossPartyTicket = 0;
    int SummerTicket = 0;
    int SummerPoint = 0;
    int WeaponPiece = 0;
    int ClothingPiece = 0;
    int NecklacePiece = 0;
    int BeltPiece = 0;
    int GlovesPiece = 0;
    int ShoesPiece = 0;
    int ExpeditionCoin = 0;
    int RoleExp = 0;
};
// A counter added to the struct must be named here as well to be part of the record; otherwise it
// just keeps its zero.
SC_JSON_RECORD(UserCurrencies, Diamond, Coin, ReliveCoin, GoldenKey, SliverKey, Ticket, DiamondKey, Energy,
               TalentPoint, SEquipTicket, RoleTicket, BossPartyTicket, SummerTicket, SummerPoint, WeaponPiece,
               ClothingPiece, NecklacePiece, BeltPiece, GlovesPiece, ShoesPiece, ExpeditionCoin, RoleExp)
