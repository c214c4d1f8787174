// Writing rows through the data set's insert script versus a plain prepared insert loop,
// both in one transaction on an embedded database.
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uConexao.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

using namespace folha;

namespace {

constexpr int Rows = 100000;

// Owns the database file and its connection for the whole run; the process id in the path keeps
// concurrent runs apart.
struct BenchDatabase {
    std::string path = "/tmp/folha-bench-" + std::to_string(::getpid()) + ".fdb";
    std::unique_ptr<TConexao> con;
    BenchDatabase() {
        std::filesystem::remove(path);
        con = TConexao::Criar(path);
        con->ExecuteImmediate("create table T_BENCH (BDCODEMP integer not null, BDCODCOL integer not null, "
                              "BDREF integer not null, BDCODVER integer not null, BDVALOR numeric(18,4), "
                              "BDDESC varchar(60), primary key (BDCODEMP, BDCODCOL, BDREF, BDCODVER))");
        // The data set in BM_ScriptPath is handed no connection, so it depends on this current
        // one; ownership stays with con.
        SetConexaoAtual(con.get());
    }
    // The current connection is cleared before con is destroyed, so no dangling pointer remains,
    // and the file is removed only once the connection is gone.
    ~BenchDatabase() {
        SetConexaoAtual(nullptr);
        con.reset();
        std::filesystem::remove(path);
    }
    void Clear() { con->Execute("delete from T_BENCH"); }
};

// Created on first use and shared by both benchmarks, so each iteration must empty the table first
// or the primary key would reject the repeated rows.
BenchDatabase &Db() {
    static BenchDatabase db;
    return db;
}

// Raw units are ten-thousandths, so i = 99999 gives 13699863 % 10000000 = 3699863, or 369.9863;
// values stay below 1000.
Variant Valor(int i) { return Variant(Currency::FromRaw(int64_t(i) * 137 % 10000000)); }

void BM_ScriptPath(benchmark::State &state) {
    auto &db = Db();
    for (auto _ : state) {
        state.PauseTiming();
        db.Clear();
        state.ResumeTiming();
        TDAOFactory dao(nullptr, "dmFolhaEmpresaConsulta", "tbBench", "T_BENCH");
        // Fetches no rows, only the columns that the appended rows need.
        dao.CommandText("select first 0 * from T_BENCH");
        for (int i = 0; i < Rows; ++i) {
            dao.Append();
            dao.FN("BDCODEMP") = 1;
            // Twenty items per employee keep the key unique: i = 45 becomes employee 2, item 5.
            dao.FN("BDCODCOL") = i / 20;
            dao.FN("BDREF") = 202501;
            dao.FN("BDCODVER") = i % 20;
            dao.FN("BDVALOR") = Valor(i);
            dao.FN("BDDESC") = "Salário";
            dao.Post();
        }
        // Filling the data set above and building this script are both timed, along with execution
        // and commit.
        auto script = dao.GetInsertListaScript();
        TDAOFactory::ExecutaScriptTrans_StartTransaction();
        std::string error = TDAOFactory::Executa_Script(*script);
        TDAOFactory::ExecutaScriptTrans_Commit();
        if (!error.empty())
            state.SkipWithError(error.c_str());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_PlainPreparedLoop(benchmark::State &state) {
    auto &db = Db();
    for (auto _ : state) {
        state.PauseTiming();
        db.Clear();
        state.ResumeTiming();
        db.con->StartTransaction();
        for (int i = 0; i < Rows; ++i)
            db.con->Execute("insert into T_BENCH (BDCODEMP, BDCODCOL, BDREF, BDCODVER, BDVALOR, BDDESC) "
                            "values (?, ?, ?, ?, ?, ?)",
                            {Variant(1), Variant(i / 20), Variant(202501), Variant(i % 20), Valor(i),
                             Variant("Salário")});
        db.con->Commit();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

} // namespace

BENCHMARK(BM_ScriptPath)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainPreparedLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
