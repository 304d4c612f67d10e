#pragma once

#include "script/error.h"

#include <gtest/gtest.h>

// Asserts that Statement raises EStroviaError with exactly Message.
#define EXPECT_ERROR_MSG(Statement, Message)                                              \
  do {                                                                                    \
    try {                                                                                 \
      Statement;                                                                          \
      ADD_FAILURE() << "expected EStroviaError \"" << (Message) << "\", nothing raised";   \
    } catch (const ::strovia::EStroviaError& E_) {                                        \
      EXPECT_EQ(std::string(E_.what()), std::string(Message));                            \
    }                                                                                     \
  } while (false)
