// Writing the normal payroll of 10,000 employees (header, 25 items, 2 item details each, with the
// deletion of any earlier result) through the record manager's write sets and script, against a
// plain prepared statement loop writing the same rows in the same transaction shape.
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

using namespace folha;

namespace {

constexpr int Colaboradores = 10000, Itens = 25, Detalhes = 2, Ref = 202501;

struct BenchDatabase {
    std::string path = "/tmp/folha-bench-fn-" + std::to_string(::getpid()) + ".fdb";
    std::unique_ptr<TConexao> con;
    BenchDatabase() {
        std::filesystem::remove(path);
        CriarBancoDeDados(path, {PastaDoProjeto("db/schema")});
        con = AbrirBancoDeDados(path);
        SetConexaoAtual(con.get());
    }
    ~BenchDatabase() {
        SetConexaoAtual(nullptr);
        con.reset();
        std::filesystem::remove(path);
    }
    void Clear() {
        for (const char *t : {"QRHF_EMP_TVERBAFN_DET", "QRHF_EMP_TVERBAFN", "QRHF_EMP_TFOLHANORMAL"})
            con->ExecuteImmediate(std::string("delete from ") + t);
    }
};

BenchDatabase &Db() {
    static BenchDatabase db;
    return db;
}

Currency Valor(int col, int item) { return Currency::FromRaw(int64_t(col) * 7919 + item * 104729); }

void BM_ProtocoloGravacao(benchmark::State &state) {
    auto &db = Db();
    for (auto _ : state) {
        state.PauseTiming();
        db.Clear();
        state.ResumeTiming();
        std::unique_ptr<TFolhaNormalMGR> m(TFolhaNormalMGR::CreateMgrGravacao(nullptr));
        m->PrepareGravacao();
        TVerbaFNMGR &v = *m->FVerbasGravacao;
        TVerbaFNDetalheMGR &d = *m->FDAODetVerba;
        for (int col = 1; col <= Colaboradores; ++col) {
            m->FListaExclusao.AddAll(TFolhaNormalMGR::ExclusaoCalculo(1, col, Ref));
            m->Append();
            m->SetCODEMP(1);
            m->SetCODCOL(col);
            m->SetREFFN(Ref);
            m->SetLiquido(Valor(col, 0));
            m->SetBINSSFN(Valor(col, 1));
            m->SetFOLHAAUTOMATICA_Bool(false);
            m->Post();
            for (int i = 1; i <= Itens; ++i) {
                v.Append();
                v.SetCODEMP(1);
                v.SetCODCOL(col);
                v.SetREFFN(Ref);
                v.SetCODVER(i);
                v.SetREFVFN(Currency::FromUnits(30));
                v.SetREFAUXVFN(Currency());
                v.SetVALVFN(Valor(col, i));
                v.SetVALVIFN(Valor(col, i));
                v.SetIGNVALVFN_Bool(false);
                v.SetCOMPESP("Empresa");
                v.Post();
            }
            for (int i = 1; i <= Detalhes; ++i) {
                d.Append();
                d.SetCODEMP(1);
                d.SetCODCOL(col);
                d.SetREFFN(Ref);
                d.SetCODVER(1);
                d.SetITEMFND(i);
                d.SetVALVFND(Valor(col, i));
                d.SetDETALHEFND("Parcela");
                d.Post();
            }
        }
        auto script = m->CommitFolhaNormalScript();
        std::string error = TDAOFactory::Executa_Script(*script);
        m->RollbackFolhaNormal();
        if (!error.empty()) {
            state.SkipWithError(error.substr(0, 300).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * Colaboradores);
}

void BM_LacoPreparado(benchmark::State &state) {
    auto &db = Db();
    const Variant emp(1), ref(Ref);
    for (auto _ : state) {
        state.PauseTiming();
        db.Clear();
        state.ResumeTiming();
        db.con->StartTransaction();
        for (int col = 1; col <= Colaboradores; ++col)
            for (const auto &s : TFolhaNormalMGR::ExclusaoCalculo(1, col, Ref))
                db.con->Execute(s.sql, s.params);
        for (int col = 1; col <= Colaboradores; ++col)
            db.con->Execute("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDLIQUIDO, BDBINSSFN, "
                            "BDFOLHAAUTOMATICA) values (?, ?, ?, ?, ?, ?)",
                            {emp, Variant(col), ref, Variant(Valor(col, 0)), Variant(Valor(col, 1)),
                             Variant(std::string("FALSE"))});
        for (int col = 1; col <= Colaboradores; ++col)
            for (int i = 1; i <= Itens; ++i)
                db.con->Execute(
                    "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, BDREFAUXVFN, "
                    "BDVALVFN, BDVALVIFN, BDIGNVALVFN, BDCOMPESP) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {emp, Variant(col), ref, Variant(i), Variant(Currency::FromUnits(30)), Variant(Currency()),
                     Variant(Valor(col, i)), Variant(Valor(col, i)), Variant(std::string("FALSE")),
                     Variant(std::string("Empresa"))});
        for (int col = 1; col <= Colaboradores; ++col)
            for (int i = 1; i <= Detalhes; ++i)
                db.con->Execute("insert into QRHF_EMP_TVERBAFN_DET (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDITEMFND, "
                                "BDVALVFND, BDDETALHEFND) values (?, ?, ?, ?, ?, ?, ?)",
                                {emp, Variant(col), ref, Variant(1), Variant(i), Variant(Valor(col, i)),
                                 Variant(std::string("Parcela"))});
        db.con->Commit();
    }
    state.SetItemsProcessed(state.iterations() * Colaboradores);
}

} // namespace

BENCHMARK(BM_ProtocoloGravacao)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LacoPreparado)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
