#pragma once

#include <string>

// What the server answers to one request, before it goes on the wire.
struct HttpAnswer {
    int status = 200;
    std::string contentType;
    std::string body;
    std::string contentEncoding;  // "gzip" when the body is compressed already

    static HttpAnswer json(int status, std::string body)
    {
        return {status, "application/json; charset=utf-8", std::move(body), {}};
    }
    static HttpAnswer text(int status, std::string body)
    {
        return {status, "text/plain; charset=utf-8", std::move(body), {}};
    }
};
