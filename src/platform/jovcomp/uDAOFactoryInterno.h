#pragma once
// What the data set's units share inside the platform layer: a row of the set and the helpers of its
// columns, searches and script transaction (uDAOFactory.cpp holds the cursor, fields and searches,
// uDAOFactoryGravacao.cpp the editing, writing and scripts). Not for use outside uDAOFactory*.cpp.
#include "platform/jovcomp/uDAOFactory.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace folha {

struct TDAOFactory::Row {
    enum class Status { Loaded, Inserted, Modified };
    std::vector<Variant> values;
    std::vector<Variant> original; //!< values as loaded, for the where clause of an update or delete
    Status status = Status::Loaded;
    bool deleted = false;
};

namespace dao_detail {

//! Orders two values of a column (-1, 0, 1); a null comes first.
int Compare(const Variant &a, const Variant &b);
Variant ToColumnType(const Variant &v, VarType type);
Variant KeyOfColumnType(const Variant &v, VarType type);
std::vector<std::string> SplitColumns(const std::string &columns);
size_t CountCharacters(const std::string &s);

// The script transaction brackets the thread's connection (each thread of a parallel run has its own).
extern thread_local int g_script_depth;
extern thread_local bool g_script_own;
extern thread_local int g_savepoint_seq;
extern thread_local TListaScript *g_adiados;

extern std::mutex g_pk_mutex;
extern std::map<std::string, std::vector<std::string>> g_pk_cache;

} // namespace dao_detail
} // namespace folha
