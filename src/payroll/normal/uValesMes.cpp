// The month's vouchers of a company: the count over the month's contracts through the two voucher
// managers, and the stored rows read back through their report procedures.
#include "payroll/normal/uValesMes.h"

#include "engine/uFeriasVerbasDBMGR.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uHistAumentoMGR.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"

#include <map>
#include <memory>

namespace folha {

namespace vales_mes {

//! Vouchers per day of each employee's route or agreement in force in the month, by (employee, code).
std::map<std::pair<int, int>, int> PorDia(TDAOFactory &prDao, const char *prCodigo) {
    std::map<std::pair<int, int>, int> por_dia;
    // The walk leaves prDao's cursor at its end. Rows with the same employee and code overwrite
    // one another, so the last one read supplies the vouchers per day.
    for (prDao.First(); !prDao.Eof(); prDao.Next())
        por_dia[{prDao.FN("BDCODCOL").AsInteger(), prDao.FN(prCodigo).AsInteger()}] = prDao.FN("BDQTDDIA").AsInteger();
    return por_dia;
}

//! The monthly base of the transport share: the salary in force on the month's last day (the latest raise
//! of the salary history by then, as the payroll reads it; without one, the contract's), in the unit of the
//! contract's pay type.
Currency SalarioBase(TDAOFactory &prContrato, int prCompetencia) {
    // The contract's salary is the fallback, replaced only when the history search below finds a
    // raise; prContrato must already be positioned on the employee's row.
    Currency salario = prContrato.FN("BDSALCOL").AsCurrency();
    const std::unique_ptr<THistAumentoMGR> historico(THistAumentoMGR::CreateMgr(nullptr));
    if (historico->Search_AumentoSalarial(prContrato.FN("BDCODEMP").AsInteger(), prContrato.FN("BDCODCOL").AsInteger(),
                                          prCompetencia, TDateTime()))
        salario = historico->GetSALBASEHAUM();
    // A daily rate of 100.00 gives 3000.00. Types 2 and 4 multiply by the contract's own monthly
    // hours, so 15.50 with 220 hours gives 3410.00. Any other type is taken as already monthly.
    switch (prContrato.FN("BDTIPOCOL").AsInteger()) {
    case 1:
        return salario * int64_t{30}; // daily
    case 2:
    case 4:
        return Arredonda(salario * prContrato.FN("BDHORASMESCOL").AsCurrency(), 2); // hourly
    default:
        return salario;
    }
}

} // namespace vales_mes

Currency ParteColaboradorTransporte(Currency prSalarioBase, Currency prTotal) {
    // A base of 2000.00 gives 120.00: against a total of 180.00 the employee pays 120.00, against
    // 90.00 he pays only the 90.00. Rounding to cents comes before the comparison, so a base of
    // 1234.56 yields 74.07.
    const Currency seis_porcento = Arredonda(prSalarioBase * int64_t{6} / int64_t{100}, 2);
    return seis_porcento < prTotal ? seis_porcento : prTotal;
}

TValesDoMes ApuraValesDoMes(int prEmpresa, int prCompetencia, const std::vector<int> &prColaboradores,
                            TInconsistencias_JOV &prLista) {
    const std::string emp = "BDCODEMP = " + std::to_string(prEmpresa);
    const std::string col = CondicaoDosCodigos(prColaboradores);
    // Both managers receive the address of this object, so it is declared outside their blocks and
    // outlives them.
    TRHCOLAB_CONTR contratos(nullptr);
    TParCalculo filtro; // terminated in the month too: their month is counted up to the termination
    contratos.Select_Sp_ColCon(emp, col, filtro, PrimeiroDiaMes(prCompetencia), UltimoDiaMes(prCompetencia));

    TValesDoMes r;
    {
        std::unique_ptr<TQRHF_EMP_TAPVALTRANSMGR> transporte(TQRHF_EMP_TAPVALTRANSMGR::CreateMgr(nullptr, false));
        transporte->SetDAOColaboradores(&contratos);
        transporte->FIncosistencia = &prLista;
        transporte->CriaDAOAuxApValeTrans(nullptr, emp, col, prCompetencia);
        transporte->SetApuracaoValeTransporte(nullptr, emp, col, prCompetencia);
        r.apurados_transporte = transporte->FApurados;
    }
    {
        std::unique_ptr<TQRHF_EMP_TAPVALREFMGR> refeicao(TQRHF_EMP_TAPVALREFMGR::CreateMgr(nullptr, false));
        refeicao->SetDAOColaboradores(&contratos);
        refeicao->FIncosistencia = &prLista;
        // The transport count was given the same contratos object, so its cursor may no longer be
        // on the first row; without this rewind the meal count could leave out contracts.
        contratos.First(); // the meal count starts at the current contract
        refeicao->CriaDAOAuxApValeRefeicao(nullptr, emp, col, prCompetencia);
        refeicao->SetApuracaoValeRefeicao(nullptr, emp, col, prCompetencia);
        r.apurados_refeicao = refeicao->FApurados;
    }
    // Only three members are copied from the reading: assigning the whole struct would overwrite
    // the two counters set above with the zeros LeValesDoMes leaves in them.
    const TValesDoMes lidos = LeValesDoMes(prEmpresa, prCompetencia, prColaboradores);
    r.empresa = lidos.empresa;
    r.competencia = lidos.competencia;
    r.colaboradores = lidos.colaboradores;
    return r;
}

TValesDoMes LeValesDoMes(int prEmpresa, int prCompetencia, const std::vector<int> &prColaboradores) {
    TValesDoMes r;
    r.empresa = prEmpresa;
    r.competencia = prCompetencia;
    const std::string emp = "BDCODEMP = " + std::to_string(prEmpresa);
    const std::string col = CondicaoDosCodigos(prColaboradores);

    // Keyed by employee code, which merges transport and meal rows into one entry and makes the
    // result come out in ascending code order.
    std::map<int, TValesColaborador> por_colaborador;
    TRHCOLAB_CONTR contratos(nullptr);
    contratos.Select_Sp_ColCon(emp, col, TParCalculo{}, PrimeiroDiaMes(prCompetencia), UltimoDiaMes(prCompetencia));
    // Returns the employee's entry, creating it on first use; a codcol still 0 marks a new one, so
    // the name and salary are looked up once per employee, not once per voucher. If no contract
    // row is found, salario_base keeps its default. The reference stays valid while other
    // employees are added, as std::map does not move its elements.
    const auto colaborador = [&](int codcol, const std::string &nome) -> TValesColaborador & {
        TValesColaborador &c = por_colaborador[codcol];
        if (c.codcol == 0) {
            c.codcol = codcol;
            c.nome = nome;
            if (contratos.SearchKey("BDCODEMP;BDCODCOL", {Variant(prEmpresa), Variant(codcol)}))
                c.salario_base = vales_mes::SalarioBase(contratos, prCompetencia);
        }
        return c;
    };

    std::unique_ptr<TItiColMGR> rotas(TItiColMGR::CreateMgr(nullptr, false));
    rotas->Select_Calculo(emp, col, prCompetencia);
    const auto viagens = vales_mes::PorDia(*rotas, "BDCODITI");
    std::unique_ptr<TQRHF_EMP_TCONVREFCOLMGR> convenios(TQRHF_EMP_TCONVREFCOLMGR::CreateMgr(nullptr, false));
    convenios->Select_Calculo(emp, col, prCompetencia);
    const auto refeicoes = vales_mes::PorDia(*convenios, "BDCODCONVREF");
    // Whole days by integer division: 44 vouchers at 2 per day give 22, and so do 45. A code
    // missing from the map, or with a per-day number of zero or less, gives 0, which also avoids a
    // division by zero.
    const auto dias = [](const std::map<std::pair<int, int>, int> &por_dia, int codcol, int codigo, int quantidade) {
        const auto it = por_dia.find({codcol, codigo});
        return it == por_dia.end() || it->second <= 0 ? 0 : quantidade / it->second;
    };

    std::unique_ptr<TQRHF_EMP_TAPVALTRANSMGR> transporte(TQRHF_EMP_TAPVALTRANSMGR::CreateMgr(nullptr, false));
    transporte->GetRelatorioValeTransporte(emp, col, prCompetencia, 1, 0);
    for (transporte->First(); !transporte->Eof(); transporte->Next()) {
        TValesColaborador &c =
            colaborador(transporte->FN("BDCODCOL").AsInteger(), transporte->FN("BDNOMCOL").AsString());
        TValeDoMes v;
        v.codigo = transporte->FN("BDCODITI").AsInteger();
        v.descricao = transporte->FN("BDDESCITI").AsString();
        v.quantidade = transporte->FN("BDQUANTIDADE").AsInteger();
        v.dias = dias(viagens, c.codcol, v.codigo, v.quantidade);
        v.manual = transporte->FN("BDTPAPURACAO").AsInteger() == 1;
        v.valor_unitario = transporte->FN("BDVALUNI").AsCurrency();
        v.total = transporte->FN("BDVALTOTAL").AsCurrency();
        c.total_transporte += v.total;
        c.transporte.push_back(v);
    }

    std::unique_ptr<TQRHF_EMP_TAPVALREFMGR> refeicao(TQRHF_EMP_TAPVALREFMGR::CreateMgr(nullptr, false));
    refeicao->GetRelatorioValeRefeicao(emp, col, prCompetencia, 1, 0);
    for (refeicao->First(); !refeicao->Eof(); refeicao->Next()) {
        TValesColaborador &c = colaborador(refeicao->FN("BDCODCOL").AsInteger(), refeicao->FN("BDNOMCOL").AsString());
        TValeDoMes v;
        v.codigo = refeicao->FN("BDCODCONVREF").AsInteger();
        v.descricao = refeicao->FN("BDDESC").AsString();
        v.periodo = refeicao->FN("BDPERIODO").AsString();
        v.quantidade = refeicao->FN("BDQUANTIDADE").AsInteger();
        v.dias = dias(refeicoes, c.codcol, v.codigo, v.quantidade);
        v.manual = refeicao->FN("BDTPAPURACAO").AsInteger() == 1;
        v.valor_unitario = refeicao->FN("BDVALUNI").AsCurrency();
        v.total = refeicao->FN("BDVALTOTAL").AsCurrency();
        // The percentage is applied and rounded per agreement, and the company's part is the
        // remainder, so the two parts add up to the total exactly: 333.33 at 20 % gives 66.67 and
        // 266.66.
        v.parte_colaborador = Arredonda(v.total * refeicao->FN("BDPERCDESCCOL").AsCurrency() / int64_t{100}, 2);
        v.parte_empresa = v.total - v.parte_colaborador;
        c.total_refeicao += v.total;
        c.refeicao_colaborador += v.parte_colaborador;
        c.refeicao_empresa += v.parte_empresa;
        c.refeicao.push_back(v);
    }

    // Runs after both loops because the 6 % limit applies to all routes together: with a base of
    // 2000.00 and routes of 100.00 and 80.00 the employee pays 120.00 of 180.00, while a limit per
    // route would charge him all 180.00.
    for (auto &[codcol, c] : por_colaborador) {
        c.transporte_colaborador = ParteColaboradorTransporte(c.salario_base, c.total_transporte);
        c.transporte_empresa = c.total_transporte - c.transporte_colaborador;
        r.colaboradores.push_back(std::move(c));
    }
    return r;
}

} // namespace folha
