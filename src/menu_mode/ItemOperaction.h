#pragma once

// The change an expanded row of the page-mode cart screen asks for. A type
// of its own beside the cart's MMShopCartOperaction, whose values differ
// (its Delete is 2): never convert one into the other. No row sends Quantity.
enum class ItemOperaction { AddOne = 0, SubOne = 1, Quantity = 2, Delete = 3, Alert = 4, ServingMode = 5, ChangePrice = 6 };
