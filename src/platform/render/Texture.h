#pragma once

#include <memory>
#include <string>

namespace df {

class Image;

// An image ready to draw; the SDL texture stays inside the render module.
class Texture {
  public:
    virtual ~Texture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual const std::string& path() const = 0;
    // Whether its pixels can be read: a file's are read now if they were not yet. False with
    // "path: problem" in `error`.
    virtual bool Readable(std::string& error) = 0;

    // A texture made from pixels in memory (UI pictures, fades, tests); `name` stands in for a
    // path in log lines.
    static std::shared_ptr<Texture> Create(const Image& image, const std::string& name);
};

}  // namespace df
