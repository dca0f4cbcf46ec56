#include "EmptyBackend.h"

#include <soci/soci-backend.h>

#include <string>
#include <vector>

namespace vndb::detail {
namespace {

using namespace soci::details;

class EmptyIntoBackend : public standard_into_type_backend {
public:
    void define_by_pos(int& position, void*, soci::details::exchange_type) override { ++position; }
    void pre_fetch() override {}
    void post_fetch(bool, bool, soci::indicator*) override {}
    void clean_up() override {}
};

class EmptyVectorIntoBackend : public vector_into_type_backend {
public:
    void define_by_pos(int& position, void*, soci::details::exchange_type) override { ++position; }
    void pre_fetch() override {}
    void post_fetch(bool, soci::indicator*) override {}
    void resize(std::size_t) override {}
    std::size_t size() override { return 0; }
    void clean_up() override {}
};

class EmptyUseBackend : public standard_use_type_backend {
public:
    void bind_by_pos(int& position, void*, soci::details::exchange_type, bool) override { ++position; }
    void bind_by_name(const std::string&, void*, soci::details::exchange_type, bool) override {}
    void pre_use(const soci::indicator*) override {}
    void post_use(bool, soci::indicator*) override {}
    void clean_up() override {}
};

// Vector inputs keep their size: the core refuses empty and mismatched vectors before it runs
// a statement, as it does on a real back end.
class EmptyVectorUseBackend : public vector_use_type_backend {
public:
    void bind_by_pos(int& position, void* data, soci::details::exchange_type type) override
    {
        ++position;
        m_data = data;
        m_type = type;
    }
    void bind_by_name(const std::string&, void* data, soci::details::exchange_type type) override
    {
        m_data = data;
        m_type = type;
    }
    void pre_use(const soci::indicator*) override {}
    std::size_t size() override
    {
        switch (m_type) {
        case soci::details::x_integer:
            return static_cast<std::vector<int>*>(m_data)->size();
        case soci::details::x_long_long:
            return static_cast<std::vector<long long>*>(m_data)->size();
        case soci::details::x_unsigned_long_long:
            return static_cast<std::vector<unsigned long long>*>(m_data)->size();
        case soci::details::x_double:
            return static_cast<std::vector<double>*>(m_data)->size();
        case soci::details::x_stdstring:
            return static_cast<std::vector<std::string>*>(m_data)->size();
        default:
            return 1;
        }
    }
    void clean_up() override {}

private:
    void* m_data = nullptr;
    soci::details::exchange_type m_type = soci::details::x_integer;
};

class EmptyStatementBackend : public statement_backend {
public:
    void alloc() override {}
    void clean_up() override {}
    void prepare(const std::string&, statement_type) override {}
    exec_fetch_result execute(int) override { return ef_no_data; }
    exec_fetch_result fetch(int) override { return ef_no_data; }
    long long get_affected_rows() override { return 0; }
    int get_number_of_rows() override { return 0; }
    std::string get_parameter_name(int) const override { return std::string(); }
    std::string rewrite_for_procedure_call(const std::string& query) override { return query; }
    int prepare_for_describe() override { return 0; }
    void describe_column(int, soci::data_type& type, std::string& name) override
    {
        type = soci::dt_string;
        name.clear();
    }
    standard_into_type_backend* make_into_type_backend() override { return new EmptyIntoBackend; }
    standard_use_type_backend* make_use_type_backend() override { return new EmptyUseBackend; }
    vector_into_type_backend* make_vector_into_type_backend() override { return new EmptyVectorIntoBackend; }
    vector_use_type_backend* make_vector_use_type_backend() override { return new EmptyVectorUseBackend; }
};

class EmptySessionBackend : public session_backend {
public:
    bool is_connected() override { return true; }
    void begin() override {}
    void commit() override {}
    void rollback() override {}
    std::string get_dummy_from_table() const override { return std::string(); }
    std::string get_backend_name() const override { return "empty"; }
    statement_backend* make_statement_backend() override { return new EmptyStatementBackend; }
    rowid_backend* make_rowid_backend() override { throw soci::soci_error("RowIDs are not supported."); }
    blob_backend* make_blob_backend() override { throw soci::soci_error("BLOBs are not supported."); }
};

class EmptyBackendFactoryImpl : public soci::backend_factory {
public:
    session_backend* make_session(const soci::connection_parameters&) const override
    {
        return new EmptySessionBackend;
    }
};

} // namespace

const soci::backend_factory& EmptyBackendFactory()
{
    static const EmptyBackendFactoryImpl factory;
    return factory;
}

} // namespace vndb::detail
