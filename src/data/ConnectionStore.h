#pragma once

#include <memory>

class Connection;

// The connections the program shares: the one on its database and the one on the
// server alone, which creates that database.
struct ConnectionStore
{
    std::shared_ptr<Connection> main;
    std::shared_ptr<Connection> server;
};

ConnectionStore &connectionStore();
