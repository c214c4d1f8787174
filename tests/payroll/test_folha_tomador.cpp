// The payroll of an employee split among service takers, stored share by share on the demo company:
// the real calculation of January 2026 is cut in two shares by code (as the split does), each share is
// posted in a batch of its own and stored with its items; the shares are read back, re-posted and
// deleted with the month.
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/normal/uRateioFolhaTomador.h"
#include "payroll/taker/uFolhaTomadorDBMGR.h"
#include "payroll/uTiposDeFolha.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

Currency Cents(Currency c) { return RoundTo(c, 2, RoundingMode::HalfAwayFromZero); }

//! The normal payroll whose employees are paid per service taker: each employee's calculation is cut
//! into shares of the given percentages (the last share takes what the others leave of each figure).
class TCalculoTomadorTeste : public TCalculo_FolhaNormal {
public:
    explicit TCalculoTomadorTeste(TComponent *owner) : TCalculo_FolhaNormal(owner) {}
    std::vector<int> Percentuais{60, 40};
    int VerbaSoNaUltima = 0; //!< a pay item that goes whole to the last share
    int Interrompido = 0;    //!< an employee whose posting stops before it is concluded
    std::vector<bool> Postados;
    std::map<int, bool> Gravados; //!< per employee: its shares were accepted

    void PostCalculo() override {
        TFolhaTomadorMGR &t = *FRateio->GetDAOFolhaTomador();
        t.SetContabiliza(FContabilizacao.get());
        t.FInconsistencias = FInconsistencias;
        t.IniciaColaborador();
        // The month stored before (normal payroll or shares) is replaced.
        t.FListaExclusao.AddAll(TFolhaNormalMGR::ExclusaoCalculo(GetCODEMP(), GetCODCOL(), FReferencia));
        const TResultadoFolhaNormal todo = MontaResultado();
        std::vector<Currency> originais;
        for (const auto &v : *FVerbas)
            originais.push_back(v->wValor);
        std::vector<Currency> restoVerbas = originais;
        Currency restoLiquido = todo.Liquido, restoFGTS = todo.ValFGTS, restoBase = todo.BaseFGTS;
        for (size_t k = 0; k < Percentuais.size(); ++k) {
            const bool ultima = k + 1 == Percentuais.size();
            auto parte = [&](Currency total, Currency &resto) {
                const Currency p = ultima ? resto : Cents(total * Percentuais[k] / 100);
                resto -= p;
                return p;
            };
            size_t i = 0;
            for (const auto &v : *FVerbas) {
                v->wValor = v->wVerba == VerbaSoNaUltima && !ultima ? Currency() : parte(originais[i], restoVerbas[i]);
                ++i;
            }
            TResultadoFolhaNormal r = todo;
            r.Liquido = parte(todo.Liquido, restoLiquido);
            r.ValFGTS = parte(todo.ValFGTS, restoFGTS);
            r.BaseFGTS = parte(todo.BaseFGTS, restoBase);
            TTomadorDaParcela tomador;
            tomador.Ordem = int(k) + 1;
            tomador.Primeiro = k == 0;
            tomador.DataEntrada = PrimeiroDiaMes(FReferencia);
            Postados.push_back(t.PostCalculo(this, r, tomador));
        }
        size_t i = 0;
        for (const auto &v : *FVerbas)
            v->wValor = originais[i++];
        FTemTomadores = true;
        if (GetCODCOL() == Interrompido)
            return;
        FColaboradorGravado = Gravados[GetCODCOL()] = t.ConcluiColaborador();
    }
};

class FolhaTomadorTest : public DemoDatabaseTest {
protected:
    FolhaTomadorTest() { IncluiImpostosNaEmpresaDemo(); }
    ~FolhaTomadorTest() override {
        for (auto *c : calculos)
            c->FreeCalc();
    }
    //! Runs January 2026 for the employees of the condition; prepara sets the calculation up first.
    template <class T>
    T *Calcula(const std::string &condColaborador, bool recalcula = false,
               const std::function<void(T &)> &prepara = nullptr) {
        T *c = TCalculo::Create<T>(&owner);
        calculos.push_back(c);
        if (prepara)
            prepara(*c);
        c->SetInconsistencia(&lista);
        c->pGravaCalculo(true);
        TParCalculo filtro;
        filtro.wRecalcula = recalcula;
        c->Select_Calc(&owner, 202601, "BDCODEMP = 1", condColaborador, nullptr, filtro, TDateTime(), TDateTime());
        ExecutaCalculoGeral(*c, 50);
        return c;
    }
    int Conta(const std::string &sql) { return db.Con().Query(sql).rows.at(0).at(0).AsInteger(); }
    //! Item 93 of employee 1, posted to a debit account alone: its entries never balance.
    void IncluiVerbaSoADebito() {
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
             "values (93, 'Verba de teste', 'Teste', '9.050.3.0', 85, '100')");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER) values (93, 201901, 2)");
        Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL) values "
             "(1, 1, 93, 2026, 1)");
        Exec("insert into TCONF_CONTAS_ONLINE_CHAVES (BDCODPLANOONLINE, BDCHAVE, BDTIPOTITULO, BDCHAVECONFIG, "
             "BDCONTADEBITO, BDCONTACREDITO, BDCOMPHIST) values (1, 903, 2, '02.004.000000001.9.050.3.0', 31101, 0, "
             "'*DESCVERBA *REF')");
    }
    Currency Valor(const std::string &sql) { return db.Con().Query(sql).rows.at(0).at(0).AsCurrency(); }
    //! What the ledger holds for the share: debit, credit and entries, through the share's links.
    std::string Lancamentos(int col, int ordem) {
        const std::string k = " where BDCODEMP = 1 and BDCODCOL = " + std::to_string(col) +
                              " and BDREFTOMADOR = 202601 and BDORDEM = " + std::to_string(ordem);
        const auto r = db.Con().Query(
            "select sum(L.BDDEBITO), sum(L.BDCREDITO), count(*) from QSUC_EMPRESAS_TLAN L where L.BDCHAVE in ("
            "select BDCHAVE from TOL_QRHF_EMP_TCALC_FT" + k + " union select BDCHAVE from TOL_QRHF_EMP_TVERBA_FT" + k +
            " union select BDCHAVE from TOL_QRHF_EMP_TFGTS_FT" + k + ")");
        return r.rows.at(0).at(0).AsCurrency().ToString(2) + "|" + r.rows.at(0).at(1).AsCurrency().ToString(2) + "|" +
               std::to_string(r.rows.at(0).at(2).AsInteger());
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    std::vector<TCalculo *> calculos;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

TEST_F(FolhaTomadorTest, TheSharesReplaceTheNormalPayrollAndAddUpToIt) {
    Calcula<TCalculo_FolhaNormal>("BDCODCOL = 1");
    const auto normais = LinhasDe("select BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and "
                                  "BDREFFN = 202601 order by BDCODVER");
    ASSERT_GT(normais.size(), 2u);
    const Currency liquido = Valor("select BDLIQUIDO from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202601");
    const Currency fgts = Valor("select BDFGTSFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202601");
    ASSERT_GT(fgts, Currency());

    auto *c = Calcula<TCalculoTomadorTeste>("BDCODCOL = 1", true);
    EXPECT_EQ(c->Postados, (std::vector<bool>{true, true}));
    EXPECT_EQ(lista.CountErros(), 0);
    // The normal payroll and its entries are gone; two shares stand in its place.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202601"), 0);
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TCALC_FN where BDCODCOL = 1"), 0);
    EXPECT_EQ(LinhasDe("select BDORDEM from QRHF_EMP_TFOLHATOMADOR where BDCODCOL = 1 and BDREFTOMADOR = 202601 "
                       "order by BDORDEM"),
              (std::vector<std::string>{"1", "2"}));
    // Item by item, net pay and FGTS, the shares add up to the employee's payroll; 60 % on the first.
    EXPECT_EQ(LinhasDe("select BDCODVER, sum(BDVALVFT) from QRHF_EMP_TVERBATOMADOR where BDCODCOL = 1 and "
                       "BDREFTOMADOR = 202601 group by BDCODVER order by BDCODVER"),
              normais);
    EXPECT_EQ(Valor("select sum(BDLIQUIDO) from QRHF_EMP_TFOLHATOMADOR where BDCODCOL = 1"), liquido);
    EXPECT_EQ(Valor("select sum(BDFGTSFT) from QRHF_EMP_TFOLHATOMADOR where BDCODCOL = 1"), fgts);
    EXPECT_EQ(Valor("select BDLIQUIDO from QRHF_EMP_TFOLHATOMADOR where BDCODCOL = 1 and BDORDEM = 1"),
              Cents(liquido * 60 / 100));
    // The items keep the taker row's entry date and their origin.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBATOMADOR where BDCODCOL = 1 and (BDDATAENTRADAVFT is null "
                    "or BDDATAENTRADAVFT <> '2026-01-01')"),
              0);
    // Each share's entries balance and are the share's own stored totals.
    for (int ordem : {1, 2}) {
        const auto cab = LinhasDe("select BDDEBITOFT, BDCREDITOFT from QRHF_EMP_TFOLHATOMADOR where BDCODCOL = 1 and "
                                  "BDORDEM = " + std::to_string(ordem));
        ASSERT_EQ(cab.size(), 1u);
        const std::string l = Lancamentos(1, ordem);
        EXPECT_EQ(l.substr(0, l.rfind('|')), cab[0]) << "share " << ordem;
        EXPECT_NE(cab[0], "0.0000|0.0000");
    }
    // The net pay, the items and the FGTS of each share are linked by their order.
    EXPECT_EQ(Conta("select count(distinct BDORDEM) from TOL_QRHF_EMP_TCALC_FT where BDCODCOL = 1"), 2);
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TFGTS_FT where BDCODCOL = 1 and BDFORMULA = 'FGTSFNSEFIP'"), 2);
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN L where L.BDDEBITO <> L.BDCREDITO"), 0);
}

TEST_F(FolhaTomadorTest, StoredSharesAreFoundByTheirOrder) {
    Calcula<TCalculoTomadorTeste>("BDCODCOL in (1, 2)");
    std::unique_ptr<TFolhaTomadorMGR> m(TFolhaTomadorMGR::CreateMgr(nullptr));
    m->Select_Calc("BDCODEMP = 1", "BDCODCOL = 2", 202601, 0);
    EXPECT_EQ(m->RecordCount(), 2);
    m->Select_Calc("BDCODEMP = 1", "", 202601, 2);
    EXPECT_EQ(LinhasDe(*m, {"BDCODCOL", "BDORDEM"}), (std::vector<std::string>{"1|2", "2|2"}));
    EXPECT_TRUE(m->SearchCalculo(1, 1, 202601, 2));
    EXPECT_FALSE(m->SearchCalculo(1, 1, 202601, 3));
    EXPECT_TRUE(m->SearchProcessoCalculo(1, 2, 202601, 1));
    EXPECT_FALSE(m->SearchProcessoCalculo(1, 2, 202512, 1));
    const int item = Conta("select min(BDCODVER) from QRHF_EMP_TVERBATOMADOR where BDCODCOL = 1 and BDORDEM = 2");
    EXPECT_TRUE(TFolhaTomadorMGR::SearchVerbaCalculo(nullptr, 1, 1, 202601, 2, item));
    EXPECT_FALSE(TFolhaTomadorMGR::SearchVerbaCalculo(nullptr, 1, 1, 202601, 3, item));
    // A condition that says more than codes of its column does not reach the statement.
    EXPECT_THROW(m->Select_Calc("BDCODEMP = 1 or 1 = 1", "", 202601, 0), EDadosInvalidos);
}

TEST_F(FolhaTomadorTest, RepostingGivesTheSameEntriesPerShare) {
    Calcula<TCalculoTomadorTeste>("BDCODCOL in (1, 2)");
    const std::string antes1 = Lancamentos(1, 1), antes2 = Lancamentos(1, 2), antes3 = Lancamentos(2, 1);
    const int links = Conta("select count(*) from TOL_QRHF_EMP_TVERBA_FT");
    const int entradas = Conta("select count(*) from QSUC_EMPRESAS_TLAN");
    TInconsistencias_JOV l;
    const TTipoDeFolha *normal = TipoDeFolha("normal");
    ASSERT_NE(normal, nullptr);
    // Twice: the second replaces the first's entries.
    EXPECT_EQ(normal->Recontabiliza(1, 202601, 202601, l), 4);
    EXPECT_EQ(normal->Recontabiliza(1, 202601, 202601, l), 4);
    EXPECT_EQ(l.CountErros(), 0);
    EXPECT_EQ(Lancamentos(1, 1), antes1);
    EXPECT_EQ(Lancamentos(1, 2), antes2);
    EXPECT_EQ(Lancamentos(2, 1), antes3);
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TVERBA_FT"), links);
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN"), entradas);
}

TEST_F(FolhaTomadorTest, DeletingASharetakesItsRowsAndEntriesAndTheMonthTakesEveryShare) {
    Calcula<TCalculoTomadorTeste>("BDCODCOL in (1, 2)");
    const std::string outra = Lancamentos(1, 2);
    std::unique_ptr<TFolhaTomadorMGR> m(TFolhaTomadorMGR::CreateMgr(nullptr));
    m->ExcluiCalc(1, 1, 202601, 1);
    EXPECT_EQ(Lancamentos(1, 1), "0.00|0.00|0");
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBATOMADOR where BDCODCOL = 1 and BDORDEM = 1"), 0);
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TFGTS_FT where BDCODCOL = 1 and BDORDEM = 1"), 0);
    EXPECT_EQ(Lancamentos(1, 2), outra);

    // The month of a company paid per taker may be deleted, and its deletion takes every share.
    const TTipoDeFolha *normal = TipoDeFolha("normal");
    EXPECT_EQ(normal->VerificaExclusao(1, {}, 202601), "");
    normal->Exclui(1, {}, 202601);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHATOMADOR"), 0);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBATOMADOR where BDREFTOMADOR = 202601"), 0);
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TCALC_FT") + Conta("select count(*) from TOL_QRHF_EMP_TVERBA_FT") +
                  Conta("select count(*) from TOL_QRHF_EMP_TFGTS_FT"),
              0);
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN"), 0);
    EXPECT_EQ(normal->VerificaExclusao(1, {}, 202601), "Não há folha normal gravada em 01/2026 para excluir.");
}

TEST_F(FolhaTomadorTest, AShareWhoseEntriesDoNotBalanceIsNotStored) {
    IncluiVerbaSoADebito();
    auto *c = Calcula<TCalculoTomadorTeste>("BDCODCOL in (1, 2)");
    EXPECT_EQ(c->Postados, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(LinhasDe("select distinct BDCODCOL from QRHF_EMP_TFOLHATOMADOR"), std::vector<std::string>{"2"});
    bool nomeado = false;
    for (const auto &i : lista.Itens())
        nomeado = nomeado || (i.Texto.find("Colaborador: 1") != std::string::npos &&
                              i.Texto.find("tomador 1: os lançamentos contábeis não conferem") != std::string::npos);
    EXPECT_TRUE(nomeado);
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN where BDDEBITO <> BDCREDITO"), 0);
}

TEST_F(FolhaTomadorTest, AnEmployeesSharesAreStoredAllOrNone) {
    // Employee 1 stored before as a normal payroll.
    Calcula<TCalculo_FolhaNormal>("BDCODCOL = 1");
    ASSERT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202601"), 1);
    // Then a pay item posted to a debit account alone, wholly on the third share of each employee.
    IncluiVerbaSoADebito();
    auto *c = Calcula<TCalculoTomadorTeste>("BDCODCOL in (1, 2, 3)", true, [](TCalculoTomadorTeste &t) {
        t.Percentuais = {40, 30, 30};
        t.VerbaSoNaUltima = 93;
    });

    // Employee 1: the first two shares were accepted, the third was not; nothing of the employee stays.
    ASSERT_EQ(c->Postados.size(), 9u);
    EXPECT_EQ(std::vector<bool>(c->Postados.begin(), c->Postados.begin() + 3), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(c->Gravados, (std::map<int, bool>{{1, false}, {2, true}, {3, true}}));
    for (const char *tabela :
         {"QRHF_EMP_TFOLHATOMADOR", "QRHF_EMP_TVERBATOMADOR", "QRHF_EMP_TVERBAFT_DET", "QRHF_EMP_TFTPENSAO_DEP",
          "TOL_QRHF_EMP_TCALC_FT", "TOL_QRHF_EMP_TVERBA_FT", "TOL_QRHF_EMP_TFGTS_FT"})
        EXPECT_EQ(Conta(std::string("select count(*) from ") + tabela + " where BDCODCOL = 1"), 0) << tabela;
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TPARCDETCALC where BDCODCOL = 1 and BDORDEM > 0"), 0);
    // The error names the employee and the refused taker.
    int erros = 0;
    for (const auto &i : lista.Itens())
        if (i.Texto.find("Colaborador: 1") != std::string::npos &&
            i.Texto.find("tomador 3: os lançamentos contábeis não conferem") != std::string::npos &&
            i.Texto.find("nenhum tomador do colaborador foi gravado") != std::string::npos)
            ++erros;
    EXPECT_EQ(erros, 1);
    // The others of the batch are stored whole, with balanced entries of their own.
    EXPECT_EQ(LinhasDe("select BDCODCOL, count(*) from QRHF_EMP_TFOLHATOMADOR group by BDCODCOL order by BDCODCOL"),
              (std::vector<std::string>{"2|3", "3|3"}));
    for (int col : {2, 3})
        for (int ordem : {1, 2, 3}) {
            const std::string l = Lancamentos(col, ordem);
            EXPECT_NE(l, "0.00|0.00|0") << col << "/" << ordem;
            EXPECT_EQ(l.substr(0, l.find('|')), l.substr(l.find('|') + 1, l.rfind('|') - l.find('|') - 1));
        }
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN L where L.BDDEBITO <> L.BDCREDITO"), 0);
    // Employee 1 keeps the payroll stored before, and no entry of its accepted shares reached the ledger.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202601"), 1);
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN L where L.BDCHAVE not in (select BDCHAVE from "
                    "TOL_QRHF_EMP_TCALC_FT union select BDCHAVE from TOL_QRHF_EMP_TVERBA_FT union select BDCHAVE "
                    "from TOL_QRHF_EMP_TFGTS_FT union select BDCHAVE from TOL_QRHF_EMP_TCALC_FN union select BDCHAVE "
                    "from TOL_QRHF_EMP_TVERBA_FN union select BDCHAVE from TOL_QRHF_EMP_TFGTS_FN)"),
              0);
}

TEST_F(FolhaTomadorTest, AnEmployeeLeftOpenIsNotStored) {
    // The shares of an employee whose posting stopped before its end never reach the batch, whether the
    // next employee opens or the batch commits.
    for (int interrompido : {1, 2}) {
        auto *c = Calcula<TCalculoTomadorTeste>("BDCODCOL in (1, 2)", true,
                                                [&](TCalculoTomadorTeste &t) { t.Interrompido = interrompido; });
        EXPECT_EQ(c->Postados, (std::vector<bool>{true, true, true, true})) << interrompido;
        const std::string outro = std::to_string(3 - interrompido);
        EXPECT_EQ(LinhasDe("select distinct BDCODCOL from QRHF_EMP_TFOLHATOMADOR"), std::vector<std::string>{outro})
            << interrompido;
        EXPECT_EQ(LinhasDe("select distinct BDCODCOL from QRHF_EMP_TVERBATOMADOR"), std::vector<std::string>{outro})
            << interrompido;
        EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN L where L.BDCHAVE not in (select BDCHAVE from "
                        "TOL_QRHF_EMP_TCALC_FT union select BDCHAVE from TOL_QRHF_EMP_TVERBA_FT union select "
                        "BDCHAVE from TOL_QRHF_EMP_TFGTS_FT)"),
                  0);
        EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TCALC_FT where BDCODCOL = " + std::to_string(interrompido)),
                  0);
        Exec("delete from QRHF_EMP_TFOLHATOMADOR");
    }
}

TEST_F(FolhaTomadorTest, TheDirectWriteStoresAShareAndItsItemsAtOnce) {
    auto *c = Calcula<TCalculo_FolhaNormal>("BDCODCOL = 1");
    ASSERT_EQ(lista.CountErros(), 0);
    // The employee's calculation, still in memory after the run, written as share 4.
    std::unique_ptr<TFolhaTomadorMGR> m(TFolhaTomadorMGR::CreateMgr(nullptr));
    m->GravaCalculo(c, 4);
    const std::string fn = " from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202601";
    EXPECT_EQ(LinhasDe("select BDBINSSFT, BDINSSFT, BDBIRRFFT, BDIRRFFT, BDBFGTSFT, BDFGTSFT from "
                       "QRHF_EMP_TFOLHATOMADOR where BDCODCOL = 1 and BDREFTOMADOR = 202601 and BDORDEM = 4"),
              LinhasDe("select BDBINSSFN, BDINSSFN, BDBIRRFFN, BDIRRFFN, BDBFGTSFN, BDFGTSFN" + fn));
    EXPECT_EQ(LinhasDe("select BDCODVER, BDVALVFT from QRHF_EMP_TVERBATOMADOR where BDCODCOL = 1 and "
                       "BDREFTOMADOR = 202601 and BDORDEM = 4 order by BDCODVER"),
              LinhasDe("select BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and BDREFFN = 202601 "
                       "and BDVALVFN <> 0 order by BDCODVER"));
    // Written again, the share is refused by its key and nothing changes.
    EXPECT_THROW(m->GravaCalculo(c, 4), EDadosInvalidos);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHATOMADOR where BDORDEM = 4"), 1);
    EXPECT_TRUE(TFolhaTomadorMGR::SearchVerbaCalculo(
        nullptr, 1, 1, 202601, 4, Conta("select min(BDCODVER) from QRHF_EMP_TVERBAFN where BDCODCOL = 1")));
}

// --- FGTS corrections of SEFIP -----------------------------------------------------------------------

class FolhaTomadorFGTSTest : public DemoDatabaseTest {
protected:
    // Three shares of employee 1 in 01/2026 with FGTS 10, 20 and 30 (the third under cost centre 7), each
    // with its FGTS entry of that amount and its link.
    FolhaTomadorFGTSTest() {
        const int fgts[3] = {10, 20, 30};
        for (int o = 1; o <= 3; ++o) {
            const std::string s = std::to_string(o), v = std::to_string(fgts[o - 1]);
            Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO) "
                 "values (1, 1, 202601, " + s + ", " + (o == 3 ? "7" : "null") + ", " + (o == 3 ? "1" : "null") + ")");
            Exec("insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDFGTSFT, "
                 "BDFGTS13FT) values (1, 1, 202601, " + s + ", " + v + ", " + v + ")");
            Exec("insert into QSUC_EMPRESAS_TLAN (BDCHAVE, BDCODEMP, BDCONTADEBITO, BDCONTACREDITO, BDDEBITO, "
                 "BDCREDITO, BDVALOR) values (" + std::to_string(900 + o) + ", 1, '31201', '21301', " + v + ", " + v +
                 ", " + v + ")");
            Exec("insert into TOL_QRHF_EMP_TFGTS_FT (BDCHAVE, BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDFORMULA, "
                 "BDCODEMPSUC) values (" + std::to_string(900 + o) + ", 1, 1, 202601, " + s + ", 'FGTSFNSEFIP', 1)");
        }
        vinculos->CommandText("select BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDFORMULA, BDCHAVE from "
                              "TOL_QRHF_EMP_TFGTS_FT");
    }
    void Corrige(double novo, Currency anterior, int cc = 0, int col = 1) {
        TListaScript s;
        TFolhaTomadorMGR::UpdateFGTS_Script(s, 1, col, cc, 202601, novo, anterior, *vinculos);
        roteiro = s.Count();
        const std::string erro = TDAOFactory::Executa_Script(s);
        ASSERT_EQ(erro, "");
    }
    std::string Parcelas() {
        std::string r;
        for (const auto &l : LinhasDe("select BDFGTSFT from QRHF_EMP_TFOLHATOMADOR order by BDORDEM"))
            r += (r.empty() ? "" : " ") + l;
        return r;
    }
    int Conta(const std::string &sql) { return db.Con().Query(sql).rows.at(0).at(0).AsInteger(); }
    std::unique_ptr<TFolhaTomadorMGR> vinculos{TFolhaTomadorMGR::CreateMgr(nullptr)};
    int roteiro = 0;
};

TEST_F(FolhaTomadorFGTSTest, TheDifferenceGoesToTheFirstShareAndItsEntry) {
    // Shares without cost centre: 10 + 20 stored, corrected to 36: the first becomes 16.
    Corrige(36, Currency::FromUnits(30));
    EXPECT_EQ(Parcelas(), "16 20 30");
    EXPECT_EQ(LinhasDe("select BDVALOR, BDDEBITO, BDCREDITO, BDCONTADEBITO from QSUC_EMPRESAS_TLAN where BDCHAVE = 901"),
              std::vector<std::string>{"16|16|16|31201"});
    EXPECT_EQ(LinhasDe("select BDVALOR from QSUC_EMPRESAS_TLAN where BDCHAVE = 902"),
              std::vector<std::string>{"20"});
}

TEST_F(FolhaTomadorFGTSTest, TheTakersCostCentreChoosesItsShares) {
    Corrige(33, Currency::FromUnits(30), 7);
    EXPECT_EQ(Parcelas(), "10 20 33");
    EXPECT_EQ(LinhasDe("select BDVALOR from QSUC_EMPRESAS_TLAN where BDCHAVE = 903"),
              std::vector<std::string>{"33"});
}

TEST_F(FolhaTomadorFGTSTest, ANegativeTotalSwapsTheSidesOfTheEntry) {
    // 30 stored, corrected to −6: the first share becomes 10 − 36 = −26, posted as 26 the other way round.
    Corrige(-6, Currency::FromUnits(30));
    EXPECT_EQ(Parcelas(), "-26 20 30");
    EXPECT_EQ(LinhasDe("select BDVALOR, BDCONTADEBITO, BDCONTACREDITO from QSUC_EMPRESAS_TLAN where BDCHAVE = 901"),
              std::vector<std::string>{"26|21301|31201"});
}

TEST_F(FolhaTomadorFGTSTest, ACorrectionToZeroTakesTheEntryOutOfTheBooks) {
    Corrige(0, Currency::FromUnits(30));
    EXPECT_EQ(Parcelas(), "-20 20 30");
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TFGTS_FT where BDCHAVE = 901"), 0);
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN where BDCHAVE = 901"), 0);
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN"), 2);
}

TEST_F(FolhaTomadorFGTSTest, NothingIsWrittenWithoutChangeOrWithoutShares) {
    Corrige(30, Currency::FromUnits(30));
    EXPECT_EQ(roteiro, 0);
    Corrige(50, Currency::FromUnits(30), 0, 2);
    EXPECT_EQ(roteiro, 0);
    EXPECT_EQ(Parcelas(), "10 20 30");
}

TEST_F(FolhaTomadorFGTSTest, TheDirectUpdateWritesTheWholeValueOnTheFirstShare) {
    std::unique_ptr<TFolhaTomadorMGR> m(TFolhaTomadorMGR::CreateMgr(nullptr));
    m->UpdateFGTS(1, 1, 0, 202601, 44.5);
    EXPECT_EQ(Parcelas(), "44.5 20 30");
    m->UpdateFGTS13(1, 1, 7, 202601, 5);
    EXPECT_EQ(LinhasDe("select BDFGTS13FT from QRHF_EMP_TFOLHATOMADOR order by BDORDEM"),
              (std::vector<std::string>{"10", "20", "5"}));
    // The ledger is not touched.
    EXPECT_EQ(LinhasDe("select BDVALOR from QSUC_EMPRESAS_TLAN where BDCHAVE = 901"),
              std::vector<std::string>{"10"});
}

} // namespace
} // namespace folha::test
