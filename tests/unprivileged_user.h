// Running part of a test as a user without privileges, where file permissions hold: nobody
// when the tests run as root, else the user running them.
#pragma once

#include <functional>
#include <string>

// What as_unprivileged_user returns when it could not run body as such a user.
constexpr int unprivileged_user_missing = 77;

// Runs body in a child process as the unprivileged user and returns what body returned.
int as_unprivileged_user(const std::function<int()>& body);

// Hands a file (or directory) to the unprivileged user, so that it is that user's own.
void give_to_unprivileged_user(const std::string& name);
